// Test support: destroys an X window as another client would, without the window manager.
//   x_destroy_window <window id>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: x_destroy_window <window id>\n");
    return 2;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
  xcb_generic_error_t* error = xcb_request_check(c, xcb_destroy_window_checked(c, window));
  const int code = error ? 1 : 0;
  std::free(error);
  xcb_disconnect(c);
  return code;
}
