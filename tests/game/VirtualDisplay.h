#pragma once
#include <string>

namespace GameTest {

// A private X server (Xvfb) for one test, and a mouse on it driven through the XTEST
// extension, as a person's hand would: the game sees real window-system events.
// The X libraries are loaded at run time, so the tests build without their headers.
class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // False (with Why()) when Xvfb or the X libraries are missing.
    bool Start();
    const std::string& Name() const { return _name; }  // ":N", for DISPLAY
    const std::string& Why() const { return _why; }

    // Screen coordinates of the X screen; each call is flushed to the server.
    void Move(int x, int y);
    void Button(bool down);
    // A key pressed and let go, by its X name ("Escape", "F11").
    void Key(const char* name);

private:
    bool Fail(const std::string& why);

    int _server = -1;
    std::string _name, _why;
    void* _x11 = nullptr;
    void* _xtst = nullptr;
    void* _display = nullptr;
};

}  // namespace GameTest
