// The stand-in host's command line.
#include "host/HostOptions.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Turns the argument list into a HostOptions by looking each argument up in a table of member
// pointers. ParseHostOptions collects everything in a local copy and hands it over only after the
// whole line has passed, with ToInt checking the numbers. On failure the caller gets a message and
// its own options stay as they were.
bool ToInt(const char* text, int* out) {
  char* end = nullptr;
  errno = 0;
  // Base 0 lets the prefix choose the radix: "16", "0x10" and "020" all give 16.
  long v = strtol(text, &end, 0);
  // Refuses empty text, trailing characters as in "12x", and values outside int. The explicit
  // range matters where long is wider than int, and the lower limit is written as a subtraction
  // because 2147483648 itself may not fit a long.
  if (!*text || *end || errno || v < -2147483647L - 1 || v > 2147483647L) return false;
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

// The defaults named in this text are not taken from the code, so a changed default needs an edit
// here too.
const char* HostUsage() {
  return "usage: ardentix_host [options]\n"
         "Plays the host add-in: loads the options module, opens its sheet with ShowOptionsW and,\n"
         "when the sheet closes, prints the options the person changed and saves the settings block.\n"
         "\n"
         "  --host-version N     host version handed to the module (default 10)\n"
         "  --host-variant N     host variant (default 0; 1 changes several pages)\n"
         "  --hide-pages         leave out the \"C/C++ 6.0\" and \"About\" pages (HidePages 1)\n"
         "  --host-coloring N    the host's own syntax colouring switch (default 0)\n"
         "  --logging N          the logging flag handed in (default 0)\n"
         "  --product-key KEY    product registry key below HKEY_CURRENT_USER\n"
         "                       (default Software\\Quarrystone\\Ardentix)\n"
         "  --host-key KEY       host registry key (default Software\\Quarrystone\\Ardentix\\Host)\n"
         "  --data-key KEY       product data key of the settings block\n"
         "                       (default Software\\Quarrystone\\Ardentix\\Data)\n"
         "  --export-prefix P    prefix of exported settings files (default ~/Ardentix-)\n"
         "  --settings FILE      the settings block: read when it exists, saved when the sheet\n"
         "                       closes (default host-settings.bin beside the registry file)\n"
         "  --module NAME        the module to load (default ArdentixOptions.dll)\n"
         "  --snapshot DIR       show every page in turn, write one PNG per page into DIR and close\n"
         "                       with Cancel; the default when there is no desktop\n"
         "  --help               this text\n"
         "\n"
         "With a desktop (DISPLAY or WAYLAND_DISPLAY set, or ARDENTIX_PRESENTER=sdl) the sheet is\n"
         "shown in a real window.\n";
}

bool ParseHostOptions(int argc, const char* const* argv, HostOptions* out, std::string* error) {
  // Each option sets one member: a number, a text, or a switch.
  struct Option {
    const char* Name;
    // A null member pointer means the option does not set that kind of member. A row may combine a
    // switch with a value, as --snapshot does.
    int HostOptions::*Number;
    std::string HostOptions::*Text;
    bool HostOptions::*Switch;
  };
  static const Option kOptions[] = {
      {"--host-version", &HostOptions::HostVersion, nullptr, nullptr},
      {"--host-variant", &HostOptions::HostVariant, nullptr, nullptr},
      {"--host-coloring", &HostOptions::HostColoring, nullptr, nullptr},
      {"--logging", &HostOptions::Logging, nullptr, nullptr},
      {"--product-key", nullptr, &HostOptions::ProductKey, nullptr},
      {"--host-key", nullptr, &HostOptions::HostKey, nullptr},
      {"--data-key", nullptr, &HostOptions::DataKey, nullptr},
      {"--export-prefix", nullptr, &HostOptions::ExportPrefix, nullptr},
      {"--settings", nullptr, &HostOptions::Settings, nullptr},
      {"--module", nullptr, &HostOptions::Module, nullptr},
      {"--snapshot", nullptr, &HostOptions::SnapshotFolder, &HostOptions::Snapshot},
      {"--hide-pages", nullptr, nullptr, &HostOptions::HidePages},
      {"--help", nullptr, nullptr, &HostOptions::Help},
      {"-h", nullptr, nullptr, &HostOptions::Help},
  };
  HostOptions o;
  // Starts at 0, so the caller must pass the arguments without the program name, which would be
  // refused as an unknown option.
  for (int i = 0; i < argc; ++i) {
    const char* arg = argv[i];
    const Option* option = nullptr;
    for (const Option& candidate : kOptions)
      if (!strcmp(arg, candidate.Name)) option = &candidate;
    if (!option) {
      *error = std::string("unknown option ") + arg;
      return false;
    }
    // Set before any value is read: "--snapshot pics" turns Snapshot on, then stores "pics" as the
    // folder and steps past it.
    if (option->Switch) o.*(option->Switch) = true;
    if (!option->Number && !option->Text) continue;
    if (i + 1 >= argc) {
      *error = std::string("missing value for ") + arg;
      return false;
    }
    // The next argument is taken as the value even if it looks like an option. When an option is
    // repeated, the last value stays.
    const char* value = argv[++i];
    if (option->Text) {
      o.*(option->Text) = value;
    } else if (!ToInt(value, &(o.*(option->Number)))) {
      *error = std::string("not a number for ") + arg + ": " + value;
      return false;
    }
  }
  // The block's text fields hold 259 characters and a terminator.
  if (o.DataKey.size() > 259) {
    *error = "the data key is longer than the 259 characters of its field";
    return false;
  }
  *out = o;
  return true;
}
