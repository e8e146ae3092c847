// The desktop presenter on SDL's offscreen video driver: what it shows, and the input it turns
// into raw events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "screen/screen_internal.h"
#include "screen/screen_state.h"

using namespace plat;

namespace {

// Runs the SDL presenter without a real display and checks both directions: composed pixels going
// out to the window, and SDL events coming in as InputEvents. The recorder takes the place of the
// current input sink and stores what arrives. Tests push events into SDL's queue, call
// screen_wait_input, which handles the queue and also brings the window up to date, and then look
// at the recorder or at the shown pixels. Presenter, sink and layers are global state, so the
// fixture sets them up and puts them back around each test.
struct Recorder : InputSink {
  std::vector<InputEvent> events;
  void on_input(const InputEvent& e) override { events.push_back(e); }
};

class SdlPresenter : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its video part starts, so it must be set before the presenter
    // is chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    screen::set_layers({});
    screen_set_size(160, 120);
    ASSERT_TRUE(screen_set_presenter(PresenterKind::Sdl));
    previous = screen::state().sink;  // the window manager's, when an earlier test made windows
    screen_set_input_sink(&sink);
  }
  void TearDown() override {
    // The recorder is a member of the fixture and dies with it, so the global sink must stop
    // pointing to it here.
    screen_set_input_sink(previous);
    screen_set_presenter(PresenterKind::Headless);
    screen::set_layers({});
  }
  Recorder sink;
  InputSink* previous = nullptr;
};

TEST_F(SdlPresenter, ShowsTheComposedScreen) {
  EXPECT_EQ(screen_presenter(), PresenterKind::Sdl);
  std::vector<uint32_t> surf(size_t(40) * 30, 0xC08040);
  screen::set_layers({screen::make_layer(1, surf.data(), 40, 30, 20, 10)});
  // No input is waiting, so the result is false, yet the call still presents the screen, which the
  // checks below rely on.
  EXPECT_FALSE(screen_wait_input(0));
  std::vector<uint32_t> shown;
  ASSERT_TRUE(screen::state().presenter->shown_pixels(shown));
  ASSERT_EQ(shown.size(), size_t(160) * 120);
  EXPECT_EQ(shown[size_t(10) * 160 + 20], 0xC08040u);
  // The layer's last pixel: 20 + 40 - 1 = 59 across and 10 + 30 - 1 = 39 down.
  EXPECT_EQ(shown[size_t(39) * 160 + 59], 0xC08040u);
  EXPECT_EQ(shown[size_t(5) * 160 + 5], screen_pixel(5, 5));
  // A later paint reaches the window on the next wait.
  surf[0] = 0x123456;
  RECT r{0, 0, 1, 1};
  // The layer reads the caller's memory, but a change in it is noticed only once it is reported.
  // The rectangle counts from the layer's corner, so it means the screen pixel (20, 10).
  screen::layer_painted(1, &r);
  screen_wait_input(0);
  ASSERT_TRUE(screen::state().presenter->shown_pixels(shown));
  EXPECT_EQ(shown[size_t(10) * 160 + 20], 0x123456u);
}

TEST_F(SdlPresenter, MouseAndKeyboardBecomeRawEvents) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 33;
  e.motion.y = 44;
  SDL_PushEvent(&e);
  // Reset between events, so that no field of the previous one is carried over in the union.
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 33;
  e.button.y = 44;
  SDL_PushEvent(&e);
  e = SDL_Event{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_LEFT;
  e.key.repeat = 1;
  SDL_PushEvent(&e);
  e = SDL_Event{};
  e.type = SDL_KEYUP;
  e.key.keysym.scancode = SDL_SCANCODE_RCTRL;
  SDL_PushEvent(&e);
  e = SDL_Event{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, "a\xC3\xA9\xF0\x9F\x98\x80", sizeof e.text.text);  // a, e-acute, emoji
  SDL_PushEvent(&e);

  ASSERT_TRUE(screen_wait_input(0));
  // One wait delivers all five events in the order they were pushed, since no mouse release is
  // among them.
  ASSERT_EQ(sink.events.size(), 5u);
  EXPECT_EQ(sink.events[0].kind, InputKind::MouseMove);
  EXPECT_EQ(sink.events[0].x, 33);
  EXPECT_EQ(sink.events[0].y, 44);
  EXPECT_EQ(sink.events[1].kind, InputKind::MouseDown);
  EXPECT_EQ(sink.events[1].button, MouseButton::Right);
  EXPECT_EQ(sink.events[2].kind, InputKind::KeyDown);
  EXPECT_EQ(sink.events[2].vk, 0x25u);  // VK_LEFT
  // 0x100 marks an extended key and 0x4B is its scan code. Right Ctrl below is 0x100 + 0x1D in the
  // same way.
  EXPECT_EQ(sink.events[2].scan, 0x14Bu);
  EXPECT_TRUE(sink.events[2].repeat);
  EXPECT_EQ(sink.events[3].kind, InputKind::KeyUp);
  EXPECT_EQ(sink.events[3].vk, 0x11u);  // VK_CONTROL, the right one by its scan code
  EXPECT_EQ(sink.events[3].scan, 0x11Du);
  EXPECT_EQ(sink.events[4].kind, InputKind::Text);
  // Seven UTF-8 bytes become four UTF-16 units: one for a, one for the accented letter and a
  // surrogate pair for the emoji.
  EXPECT_EQ(std::u16string(sink.events[4].text), u"a\u00E9\U0001F600");
}

// A click's release ends a wait: what follows is placed only after the click has been handled.
TEST_F(SdlPresenter, AReleaseEndsTheWaitAndTheNextInputWaitsItsTurn) {
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN}) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = 10;
      e.motion.y = 20;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = 10;
      e.button.y = 20;
    }
    SDL_PushEvent(&e);
  }
  // The first wait hands over move, press and release and stops there. The other two events stay
  // queued and arrive with the second wait, which makes five in all.
  ASSERT_TRUE(screen_wait_input(0));
  ASSERT_EQ(sink.events.size(), 3u);
  EXPECT_EQ(sink.events[2].kind, InputKind::MouseUp);
  ASSERT_TRUE(screen_wait_input(0));
  ASSERT_EQ(sink.events.size(), 5u);
  EXPECT_EQ(sink.events[3].kind, InputKind::MouseMove);
  EXPECT_EQ(sink.events[4].kind, InputKind::MouseDown);
}

}  // namespace
