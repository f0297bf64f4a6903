#pragma once

// Turns the saves of one frame into one write. A won level changes several settings in a row
// (level, coins, statistics), and each change asks for the whole file to be rewritten and made
// durable; while the game runs, those asks only mark the file as due, and the end of the frame
// writes it once, atomically, as before (SaveFlushSystem, installed by the game's boot).
//
// Not installed (tools, unit tests of the store), every save is written at once. The host
// flushes at the moments no frame may follow: the application paused (a hidden page, a phone
// app sent away) and the page left; uninstalling (the engine's end) flushes too.
class SaveCoalescer {
public:
    using Write = void (*)();

    // Asks for `write` to run: at the next flush while installed (once, however often it is
    // asked before), else now.
    static void Request(Write write);
    // Runs every write asked for since the last flush, each once, in the order first asked.
    static void Flush();
    static bool Pending();
    // How many writes the flushes ran since start: one per frame that saved at all.
    static long Flushed();

    // Installs are counted, so nested owners (two engines in a test) keep it on until the last goes.
    static void Install();
    static void Uninstall();  // flushes when the last owner goes
    static bool Installed();
};
