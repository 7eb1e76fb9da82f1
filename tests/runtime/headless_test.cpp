// The headless back end: scripts, frame limits, the stuck-run guard, sound log and captures.
#include "runtime/core/core.h"
#include "tests/runtime/fixture.h"

struct ScriptCase {
    const char* line;
    bool valid;
};

class ScriptLines : public ::testing::TestWithParam<ScriptCase> {};

// A line counts as valid exactly when parseScript succeeds and leaves the error empty.
TEST_P(ScriptLines, AreReadOrRefused) {
    std::vector<headless::InputEvent> events;
    std::string error;
    EXPECT_EQ(headless::parseScript(GetParam().line, events, error), GetParam().valid) << GetParam().line;
    EXPECT_EQ(error.empty(), GetParam().valid);
}

// Blank lines, comment lines and a trailing comment are valid, and a mouse y may be negative; key
// 300, button 3, a negative or non-numeric frame, a missing or extra field and an unknown kind
// such as wheel are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLines,
    ::testing::Values(ScriptCase{"1 key 44 down", true}, ScriptCase{"12 key 44 up  # release", true},
                      ScriptCase{"0 mouse 100 -5", true}, ScriptCase{"3 button 1 down", true},
                      ScriptCase{"3 button 2 up", true}, ScriptCase{"# only a comment", true}, ScriptCase{"", true},
                      ScriptCase{"1 key 44", false}, ScriptCase{"1 key 300 down", false},
                      ScriptCase{"1 button 3 down", false}, ScriptCase{"x key 1 down", false},
                      ScriptCase{"-1 key 1 down", false}, ScriptCase{"1 mouse 3", false},
                      ScriptCase{"1 key 44 down now", false}, ScriptCase{"1 wheel 3", false}));

TEST(Script, ReadsEveryField) {
    std::vector<headless::InputEvent> events;
    std::string error;
    // Lines may end in \n or \r\n. For keys and buttons b is 1 for down and 0 for up, and for the
    // mouse a and b are x and y.
    ASSERT_TRUE(headless::parseScript("5 key 200 down\n6 mouse 12 34\r\n7 button 2 up\n", events, error));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, headless::InputEvent::Key);
    EXPECT_EQ(events[0].frame, 5);
    EXPECT_EQ(events[0].a, 200);
    EXPECT_EQ(events[0].b, 1);
    EXPECT_EQ(events[1].kind, headless::InputEvent::Mouse);
    EXPECT_EQ(events[1].a, 12);
    EXPECT_EQ(events[1].b, 34);
    EXPECT_EQ(events[2].kind, headless::InputEvent::Button);
    EXPECT_EQ(events[2].a, 2);
    EXPECT_EQ(events[2].b, 0);
}

class HeadlessTest : public RuntimeTest {};

TEST_F(HeadlessTest, EventsApplyOnceTheirFrameHasBeenPresented) {
    std::vector<headless::InputEvent> events;
    std::string error;
    // Events of frame N take effect once N frames have been presented: frame 0's at start, frame
    // 1's after the first presentFrame and frame 2's after the second.
    ASSERT_TRUE(headless::parseScript("0 key 45 down\n1 key 30 down\n2 mouse 50 60\n2 key 45 up\n", events, error));
    headless::setScript(events);
    start();
    // Key 45, pressed at frame 0, reads back as ScanX.
    EXPECT_EQ(readKeyState(ScanX), 1);
    EXPECT_EQ(readKeyState(30), 0);
    presentFrame();
    EXPECT_EQ(readKeyState(30), 1);
    double x, y, b1, b2;
    readPointerState(x, y, b1, b2);
    // The mouse move is a frame-2 event, so it is not seen yet.
    EXPECT_EQ(x, 0);
    presentFrame();
    readPointerState(x, y, b1, b2);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    EXPECT_EQ(readKeyState(ScanX), 0);
}

TEST_F(HeadlessTest, StopsAfterTheAskedFramesWithStatusZero) {
    std::vector<long> seen;
    headless::setFrameHook([&seen](long frame) { seen.push_back(frame); });
    headless::stopAfterFrames(3);
    // run leaves the endless loop once the third frame has been presented and gives status 0, and
    // the frame hook has seen each frame number from 1 on.
    const int status = headless::run([this] {
        start();
        for (;;) presentFrame();
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen, (std::vector<long>{1, 2, 3}));
}

TEST_F(HeadlessTest, ARunWaitingForInputThatNeverComesEnds) {
    ::testing::internal::CaptureStderr();
    // Nothing here presents a frame while it polls a key that no script will press, so the guard
    // ends the run with a nonzero status and a message on stderr.
    const int status = headless::run([this] {
        start();
        presentFrame();
        while (readKeyState(30) == 0) {
        }
    });
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(message.find("no frame presented"), std::string::npos) << message;
}

TEST_F(HeadlessTest, LongWaitsWithFramesBetweenAreNotStuck) {
    start();
    // Twenty minutes of sleeps in all must not trip the guard, because a frame follows each
    // 4-second sleep.
    for (int i = 0; i < 300; ++i) {
        sleepMs(4000);
        presentFrame();
    }
    EXPECT_EQ(headless::framesPresented(), 300);
}

// A benchmark mixes what a device would take: every frame of sound due, at every waiting point.
TEST_F(HeadlessTest, AudioSinkGetsTheSoundDueAtEveryWaitingPoint) {
    long long handed = 0;
    int calls = 0;
    headless::setAudioSink([&](int frames) {
        handed += frames;
        ++calls;
    });
    start();
    for (int i = 0; i < 10; ++i) presentFrame();
    sleepMs(2000);
    const int before = calls;
    // Each key read is a waiting point and calls the sink, even when no sound frames are due.
    readKeyState(ScanZ);
    readKeyState(ScanZ);
    EXPECT_EQ(calls, before + 2);  // also when nothing is due
    const double now = headless::virtualNowMs();
    readTimerMs();
    // Everything handed over so far equals 44.1 sample frames per virtual millisecond: ten frames
    // at 60 Hz plus 2000 ms is about 2166.7 ms, or some 95,550 frames, within one frame.
    EXPECT_NEAR(double(handed), now * 44.1, 1.0);
}

TEST_F(HeadlessTest, LogsEverySoundCallWithItsFrame) {
    start();
    playSound(3, 1, 1);
    presentFrame();
    playMusic("music.mp3");
    playSound(17, -0.5, 0.25);
    presentFrame();
    stopMusic();
    const std::vector<std::pair<long, std::string>> expected = {
        {0, "play 3 1 1"}, {1, "music music.mp3"}, {1, "play 17 -0.5 0.25"}, {2, "stopmusic"}};
    ASSERT_EQ(headless::soundCalls().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(headless::soundCalls()[i].frame, expected[i].first);
        EXPECT_EQ(headless::soundCalls()[i].line, expected[i].second);
    }
}

// A long run keeps none of its sound calls: each goes to the sink, in order, as it is made.
TEST_F(HeadlessTest, ASinkTakesTheSoundCallsAsTheyAreMade) {
    start();
    std::vector<std::pair<long, std::string>> taken;
    // The sink is set after start, and from here on every call goes to it and none stays in
    // soundCalls.
    headless::setSoundSink([&taken](const headless::SoundCall& call) { taken.emplace_back(call.frame, call.line); });
    playSound(3, 1, 1);
    presentFrame();
    playMusic("music.mp3");
    for (int i = 0; i < 100000; ++i) playSound(2, 0, 1);
    EXPECT_TRUE(headless::soundCalls().empty());
    // This is one playSound, one playMusic and 100,000 more playSound calls.
    ASSERT_EQ(taken.size(), 100002u);
    EXPECT_EQ(taken[0], (std::pair<long, std::string>{0, "play 3 1 1"}));
    EXPECT_EQ(taken[1], (std::pair<long, std::string>{1, "music music.mp3"}));
    EXPECT_EQ(taken.back(), (std::pair<long, std::string>{1, "play 2 0 1"}));
    // reset drops the sink, so the call after it is logged again and taken does not grow.
    headless::reset();
    headless::setProgramFolder(folder_.string());
    start();
    playSound(4, 1, 1);
    EXPECT_EQ(headless::soundCalls().size(), 1u);
    EXPECT_EQ(taken.size(), 100002u);
}

TEST_F(HeadlessTest, HashesTellFramesApart) {
    start();
    presentFrame();
    // The first presented frame is all black.
    const uint64_t black = headless::hashPixels(headless::lastFrame().data());
    drawLine(319, 239, 319, 239, 1);
    presentFrame();
    const uint64_t dot = headless::hashPixels(headless::lastFrame().data());
    presentFrame();
    EXPECT_NE(black, dot);
    // The third frame is black again and hashes the same as the first, so the hash depends on the
    // pixels alone.
    EXPECT_EQ(headless::hashPixels(headless::lastFrame().data()), black);
}

TEST_F(HeadlessTest, SavedShotsLoadBackAsTheSamePicture) {
    start();
    drawLine(0, 0, 319, 239, 0x123456);
    drawLine(0, 239, 319, 0, 0xFEDCBA);
    presentFrame();
    const std::vector<uint32_t> shown = headless::lastFrame();
    ASSERT_TRUE(headless::savePng(shown, path("shot.png")));
    // Drawn at (0, 0) over the cleared screen, the loaded shot must match every presented pixel,
    // black ones included.
    ASSERT_EQ(loadSprite("shot.png", 9), 1);
    drawSprite(9, 0, 0);
    for (int i = 0; i < 320 * 240; ++i) ASSERT_EQ(headless::surfacePixels()[i], shown[i]) << i;
}

TEST_F(HeadlessTest, ResetDropsSlotsAndInput) {
    start();
    writeImage(path("dot.png"), Image(1, 1, 0xFFFFFFFF), FileKind::Rgb);
    ASSERT_EQ(loadSprite("dot.png", 1), 1);
    headless::setKey(30, true);
    headless::reset();
    headless::setProgramFolder(folder_.string());
    start();
    // Slot 1 lost its picture in reset, so nothing is drawn.
    drawSprite(1, 0, 0);
    EXPECT_EQ(pixel(0, 0), 0u);
    EXPECT_EQ(readKeyState(30), 0);
    EXPECT_TRUE(headless::soundCalls().empty());
}
