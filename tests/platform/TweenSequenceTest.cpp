/*
 * Pins down when the steps of a sequence run and what stops them: kills, clears, destroyed targets
 * and stale handles. Tests chain appends, joins and inserts onto a Sequence, drive it with Frames
 * and compare the "name@frame" entries that Note logs. A sequence starts with the next tween
 * update, which counts as elapsed 0, so with 1/60 s frames a callback at n/60 s runs on frame n +
 * 1 if the sequence was made before frame 1. Once it has started, it takes no new steps. Component
 * updates come before the tween update within a frame.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "tests/platform/TweenFixture.h"

using namespace Platform;

namespace {
using Calls = std::vector<std::string>;
}

// One loop of 1 s: a move over 0.5 s joined by a scale, a callback inserted at 0.25 s, an
// interval of 0.5 s and a closing callback; played twice.
TEST_F(TweenFixture, TimelineRunsEachStepOnItsExactFrame) {
    GameObject& box = Object("box");
    Sequence seq = Tweens().NewSequence();
    seq.AppendCallback(Note("zero"))
        .Append(Tweens().Move(box, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens().Scale(box, 2.0f, 0.5f))
        .InsertCallback(0.25f, Note("insert"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("end"))
        .SetLoops(2)
        .OnComplete(Note("complete"));
    // The move and the scale joined to it share 0.5 s, the interval adds 0.5, and callbacks add
    // nothing.
    EXPECT_DOUBLE_EQ(seq.Duration(), 1.0);
    EXPECT_TRUE(seq.IsActive());
    EXPECT_FALSE(seq.IsPlaying()) << "it starts with the next tween update";
    EXPECT_TRUE(calls.empty());

    Frames(1);  // elapsed 0: start values read, callbacks at 0 run
    EXPECT_EQ(calls, (Calls{"zero@1"}));
    EXPECT_TRUE(seq.IsPlaying());
    EXPECT_FLOAT_EQ(X(box), 0.0f);
    Frames(15);  // elapsed 0.25
    EXPECT_EQ(calls.back(), "insert@16");
    EXPECT_NEAR(X(box), 0.5f, 1e-5f);
    Frames(15);  // elapsed 0.5: the move and the joined scale end together
    EXPECT_FLOAT_EQ(X(box), 1.0f);
    EXPECT_EQ(box.GetTransform().LocalScale(), Vec3(2, 2, 2));
    Frames(30);  // elapsed 1.0: the loop ends and the second one starts in the same update
    EXPECT_EQ(calls, (Calls{"zero@1", "insert@16", "end@61", "zero@61"}));
    Frames(1);
    // Frame 61 was elapsed 0 of the second loop, so frame 62 is 1/60 s into a move of 0.5 s, which
    // is 1/30 of the way.
    EXPECT_NEAR(X(box), 1.0f / 30, 1e-5f) << "the second loop restarts from the start values";
    Frames(59);
    EXPECT_EQ(calls, (Calls{"zero@1", "insert@16", "end@61", "zero@61", "insert@76", "end@121", "complete@121"}));
    EXPECT_FALSE(seq.IsActive());
    Frames(60);
    EXPECT_EQ(calls.size(), 7u);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenFixture, StepTimesToleratesFloatFrameSteps) {
    // 0.02f is a hair below 0.02: 25 of them fall short of 0.5 by about 1e-8 s.
    Tweens().NewSequence().InsertCallback(0.5f, Note("half"));
    Frames(25, 0.02f);
    // Frame 25 stands at 24 steps, or 0.48 s. Frame 26 stands at 25 steps, just short of 0.5, and
    // the callback must run there rather than a frame late.
    EXPECT_TRUE(calls.empty());
    Frames(1, 0.02f);
    EXPECT_EQ(calls, (Calls{"half@26"}));
}

TEST_F(TweenFixture, JoinAndInsertPlaceStepsWhereTheyBelong) {
    GameObject& a = Object("a");
    GameObject& b = Object("b");
    GameObject& c = Object("c");
    Sequence seq = Tweens().NewSequence();
    seq.AppendInterval(0.5f)
        .Join(Tweens().Move(a, {1, 0, 0}, 0.25f))  // joins the interval: starts at 0
        .Append(Tweens().Move(b, {1, 0, 0}, 0.25f))  // after the interval: 0.5 to 0.75
        .AppendCallback(Note("after b"))
        .Insert(2.0f, Tweens().Move(c, {1, 0, 0}, 0.5f));  // lengthens the sequence to 2.5
    EXPECT_DOUBLE_EQ(seq.Duration(), 2.5);
    Frames(16);  // elapsed 0.25
    EXPECT_FLOAT_EQ(X(a), 1);
    EXPECT_FLOAT_EQ(X(b), 0);
    Frames(30);  // elapsed 0.75
    EXPECT_FLOAT_EQ(X(b), 1);
    EXPECT_EQ(calls, (Calls{"after b@46"}));
    Frames(74);  // elapsed 1.983
    EXPECT_FLOAT_EQ(X(c), 0);
    Frames(1);  // elapsed 2.0: c starts
    EXPECT_NEAR(X(c), 0, 1e-5f);
    Frames(30);
    EXPECT_FLOAT_EQ(X(c), 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, AMoveAfterAMoveStartsWhereTheFirstEnded) {
    GameObject& box = Object("box");
    Tweens()
        .NewSequence()
        .Append(Tweens().Move(box, {2, 0, 0}, 0.5f))
        .Append(Tweens().Move(box, {2, 4, 0}, 0.5f).SetEase(Ease::Linear));
    // The second move reads its start when it begins. Had it been read when the tween was made,
    // with the box at the origin, x would be 1 here, not 2.
    Frames(46);  // elapsed 0.75: halfway through the second move
    EXPECT_NEAR(box.GetTransform().Position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(box.GetTransform().Position().y, 2.0f, 1e-4f);
}

TEST_F(TweenFixture, SequenceMadeByACallbackStartsWithTheNextUpdate) {
    // 0.1 s is 6 steps, so the outer callback runs on frame 7. The inner sequence is made during
    // that tween update and gets its elapsed 0 on frame 8, which puts its second callback on frame
    // 9.
    Tweens().NewSequence().InsertCallback(0.1f, [this] {
        Note("outer")();
        Tweens().NewSequence().AppendCallback(Note("inner at 0")).InsertCallback(Step, Note("inner one frame on"));
    });
    Frames(7);  // elapsed 0.1
    EXPECT_EQ(calls, (Calls{"outer@7"}));
    Frames(1);
    EXPECT_EQ(calls, (Calls{"outer@7", "inner at 0@8"}));
    Frames(1);
    EXPECT_EQ(calls.back(), "inner one frame on@9");
}

TEST_F(TweenFixture, SequenceMadeDuringTheFrameStartsInThatFramesTweenUpdate) {
    struct Starter : Component {
        std::function<void()> onUpdate;
        void Update() override {
            // The exchange empties onUpdate before the call, so the sequence is made once although
            // Update runs on every frame.
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    auto* starter = Object("starter").AddComponent<Starter>();
    starter->onUpdate = [this] { Tweens().NewSequence().AppendCallback(Note("at 0")).InsertCallback(0.05f, Note("later")); };
    Frames(1);
    EXPECT_EQ(calls, (Calls{"at 0@1"}));
    // 0.05 s is 3 steps after the start on frame 1, hence frame 4.
    Frames(3);
    EXPECT_EQ(calls, (Calls{"at 0@1", "later@4"}));
}

TEST_F(TweenFixture, KillStopsWhereItStandsWithoutCallbacks) {
    GameObject& box = Object("box");
    Sequence seq = Tweens().NewSequence();
    seq.Append(Tweens().Move(box, {1, 0, 0}, 1.0f)).AppendCallback(Note("end")).OnComplete(Note("complete"));
    Frames(31);
    const float x = X(box);
    EXPECT_GT(x, 0.1f);
    seq.Kill();
    EXPECT_FALSE(seq.IsActive());
    // A kill leaves the box where it was: it neither jumps to the target nor returns to the start,
    // and both the appended callback and OnComplete stay unrun.
    Frames(60);
    EXPECT_FLOAT_EQ(X(box), x);
    EXPECT_TRUE(calls.empty());
    seq.Kill();  // killing again is harmless
}

TEST_F(TweenFixture, CallbacksMayKillTheirOwnAndOtherSequences) {
    Sequence other = Tweens().NewSequence();
    other.InsertCallback(0.2f, Note("other"));
    Sequence self;
    self = Tweens().NewSequence();
    // The callback captures self and other by reference, so both handles must outlive the frames
    // run below, and self must hold its sequence before the callback runs.
    self.InsertCallback(0.1f, [&] {
        Note("killer")();
        self.Kill();
        other.Kill();
    });
    // This callback shares its time with the killer and would run in the same update, so the kill
    // has to take hold at once, not when the update is over.
    self.InsertCallback(0.1f, Note("same time, after the kill")).OnComplete(Note("complete"));
    Frames(30);
    EXPECT_EQ(calls, (Calls{"killer@7"}));
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenFixture, ClearFromACallbackStopsEverything) {
    // Clear is called from inside the tween update. Afterwards neither the rest of this sequence
    // nor the other one may run.
    Tweens().NewSequence().InsertCallback(0.1f, [] { Tweens().Clear(); }).InsertCallback(0.2f, Note("late"));
    Tweens().NewSequence().InsertCallback(0.5f, Note("other"));
    Frames(60);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenFixture, AnOldHandleDoesNotReachTheSequenceThatReusedItsSlot) {
    LogCapture log;
    Sequence first = Tweens().NewSequence();
    first.AppendCallback(Note("first"));
    Frames(1);
    EXPECT_FALSE(first.IsActive());
    Sequence second = Tweens().NewSequence();
    second.InsertCallback(0.1f, Note("second"));
    // Both calls go through the stale handle of a completed sequence and must leave second alone.
    // That one started on frame 2, so 0.1 s, or 6 steps, puts its callback on frame 8.
    first.Kill();
    first.AppendCallback(Note("too late"));
    Frames(10);
    EXPECT_EQ(calls, (Calls{"first@1", "second@8"}));
}

TEST_F(TweenFixture, DestroyedTargetStopsItsStepButNotTheSequence) {
    GameObject& doomed = Object("doomed");
    GameObject& other = Object("other");
    Sequence seq = Tweens().NewSequence();
    seq.Append(Tweens().Move(doomed, {1, 0, 0}, 1.0f))
        .Join(Tweens().Move(other, {1, 0, 0}, 1.0f))
        .InsertCallback(0.5f, Note("middle"))
        .AppendCallback(Note("end"))
        .OnComplete(Note("complete"));
    Frames(10);
    scene.Destroy(&doomed);
    Frames(60);
    // The lost step keeps its place in time: the callback at 0.5 s still runs on frame 31 and the
    // end at 1 s on frame 61.
    EXPECT_EQ(calls, (Calls{"middle@31", "end@61", "complete@61"}));
    EXPECT_FLOAT_EQ(X(other), 1);
}

TEST_F(TweenFixture, StandaloneTweenOfADestroyedTargetIsKilledSilently) {
    GameObject& doomed = Object("doomed");
    Tween tween = Tweens().Scale(doomed, 3.0f, 1.0f).OnComplete(Note("complete"));
    Frames(10);
    EXPECT_TRUE(tween.IsPlaying());
    scene.Destroy(&doomed);
    // The object goes at the end of the first frame, so the second one gives the tween an update
    // with its target gone.
    Frames(2);
    EXPECT_FALSE(tween.IsActive());
    Frames(60);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TweenFixture, KillByTargetStopsItsTweensAndLeavesSequencesRunning) {
    GameObject& box = Object("box");
    GameObject& other = Object("other");
    Tween own = Tweens().Move(box, {5, 0, 0}, 1.0f).OnComplete(Note("own complete"));
    Tween untouched = Tweens().Move(other, {5, 0, 0}, 1.0f);
    Sequence seq = Tweens().NewSequence();
    seq.Append(Tweens().Scale(box, 2.0f, 1.0f)).AppendCallback(Note("sequence end"));
    Frames(10);
    const Vec3 scale = box.GetTransform().LocalScale();
    const float x = X(box);
    // The count covers the standalone move and the scale step inside the sequence, but not the
    // tween on the other object.
    EXPECT_EQ(Tweens().Kill(&box), 2);
    EXPECT_FALSE(own.IsActive());
    EXPECT_TRUE(untouched.IsActive());
    EXPECT_TRUE(seq.IsActive());
    Frames(60);
    EXPECT_EQ(box.GetTransform().LocalScale(), scale);
    EXPECT_FLOAT_EQ(X(box), x);
    EXPECT_FLOAT_EQ(X(other), 5);
    // The sequence still waits out the killed step's full second, so its closing callback stays on
    // frame 61.
    EXPECT_EQ(calls, (Calls{"sequence end@61"}));
}

TEST_F(TweenFixture, LinkedSequenceEndsSilentlyWithItsOwner) {
    GameObject& owner = Object("owner");
    Tweens().NewSequence().InsertCallback(0.5f, Note("owner's callback")).SetLink(owner);
    Frames(10);
    scene.Destroy(&owner);
    Frames(60);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenFixture, EndlessLoopRestartsFromItsStartValuesForever) {
    GameObject& button = Object("button");
    Sequence seq = Tweens().NewSequence();
    seq.AppendInterval(0.25f)
        .Append(Tweens().Scale(button, 1.15f, 0.3f))
        .Append(Tweens().Scale(button, 0.5f, 0.3f))
        .AppendCallback(Note("loop"))
        .SetLoops(-1);
    EXPECT_NEAR(seq.Duration(), 0.85, 1e-6);
    Frames(52);  // elapsed 0.85
    EXPECT_EQ(calls, (Calls{"loop@52"}));
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 0.5f);
    Frames(15 + 18);  // 0.55 s into the second loop: the first scale ended back at 1.15
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 1.15f, 1e-5f);
    // One loop is 51 frames, so this adds ten more loops to the one already logged, giving 11
    // calls.
    Frames(51 * 10);
    EXPECT_TRUE(seq.IsActive());
    EXPECT_EQ(calls.size(), 11u);
}

TEST_F(TweenFixture, EmptyEndlessLoopRunsOncePerUpdate) {
    int runs = 0;
    // A loop of zero length could repeat without end inside a single update, so it is limited to
    // one pass per update.
    Tweens().NewSequence().AppendCallback([&] { ++runs; }).SetLoops(-1);
    Frames(5);
    EXPECT_EQ(runs, 5);
}

TEST_F(TweenFixture, EmptySequenceCompletesOnTheNextUpdate) {
    Sequence seq = Tweens().NewSequence();
    seq.OnComplete(Note("complete"));
    Frames(1);
    EXPECT_EQ(calls, (Calls{"complete@1"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, APlayingSequenceRefusesNewStepsAndTheirTweens) {
    LogCapture log;
    GameObject& box = Object("box");
    Sequence seq = Tweens().NewSequence();
    seq.AppendInterval(1.0f);
    Frames(1);
    Tween refused = Tweens().Move(box, {3, 0, 0}, 0.1f);
    // Each refused step gives one warning. Refusing the Append has to end the tween as well, since
    // it would otherwise start alone and move the box.
    seq.Append(refused).AppendCallback(Note("late"));
    EXPECT_EQ(log.CountLevel(Log::Level::Warning), 2);
    EXPECT_FALSE(refused.IsActive()) << "a refused tween must not play on by itself";
    Frames(90);
    EXPECT_FLOAT_EQ(X(box), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TweenFixture, ATweenJoinsOneSequenceOnly) {
    LogCapture log;
    GameObject& box = Object("box");
    Tween move = Tweens().Move(box, {1, 0, 0}, 0.5f);
    Sequence first = Tweens().NewSequence();
    first.Append(move);
    // Once appended, the tween belongs to the sequence and its own handle reads inactive. The
    // second Append therefore has nothing to take: it warns and leaves second with a length of 0.
    EXPECT_FALSE(move.IsActive());
    Sequence second = Tweens().NewSequence();
    second.Append(move);
    EXPECT_EQ(log.CountLevel(Log::Level::Warning), 1);
    EXPECT_DOUBLE_EQ(first.Duration(), 0.5);
    EXPECT_DOUBLE_EQ(second.Duration(), 0.0);
}

TEST(TweenHandles, OutlivingTheirEngineDoNothing) {
    Sequence seq;
    Tween tween;
    {
        // The inner scope destroys the engine while both handles live on. They must then read
        // inactive, and chained calls must still return a usable handle and have no effect.
        Engine engine;
        seq = Tweens().NewSequence();
        tween = Tweens().Value(0, 1, [](float) {}, 1.0f);
    }
    LogCapture log;
    EXPECT_FALSE(seq.IsActive());
    seq.AppendCallback([] {}).Kill();
    tween.SetEase(Ease::Linear).Kill();
    EXPECT_FALSE(tween.IsActive());
}
