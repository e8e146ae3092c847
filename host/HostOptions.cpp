// The stand-in host's command line.
#include "host/HostOptions.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

namespace {

bool ToInt(const char* text, int* out) {
  char* end = nullptr;
  errno = 0;
  long v = strtol(text, &end, 0);
  if (!*text || *end || errno || v < -2147483647L - 1 || v > 2147483647L) return false;
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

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
  HostOptions o;
  for (int i = 0; i < argc; ++i) {
    const char* arg = argv[i];
    auto value = [&](const char** v) {
      if (i + 1 >= argc) {
        *error = std::string("missing value for ") + arg;
        return false;
      }
      *v = argv[++i];
      return true;
    };
    auto number = [&](int* n) {
      const char* v = nullptr;
      if (!value(&v)) return false;
      if (!ToInt(v, n)) {
        *error = std::string("not a number for ") + arg + ": " + v;
        return false;
      }
      return true;
    };
    auto text = [&](std::string* s) {
      const char* v = nullptr;
      if (!value(&v)) return false;
      *s = v;
      return true;
    };
    bool ok = true;
    if (!strcmp(arg, "--host-version"))
      ok = number(&o.HostVersion);
    else if (!strcmp(arg, "--host-variant"))
      ok = number(&o.HostVariant);
    else if (!strcmp(arg, "--hide-pages"))
      o.HidePages = true;
    else if (!strcmp(arg, "--host-coloring"))
      ok = number(&o.HostColoring);
    else if (!strcmp(arg, "--logging"))
      ok = number(&o.Logging);
    else if (!strcmp(arg, "--product-key"))
      ok = text(&o.ProductKey);
    else if (!strcmp(arg, "--host-key"))
      ok = text(&o.HostKey);
    else if (!strcmp(arg, "--data-key"))
      ok = text(&o.DataKey);
    else if (!strcmp(arg, "--export-prefix"))
      ok = text(&o.ExportPrefix);
    else if (!strcmp(arg, "--settings"))
      ok = text(&o.Settings);
    else if (!strcmp(arg, "--module"))
      ok = text(&o.Module);
    else if (!strcmp(arg, "--snapshot")) {
      ok = text(&o.SnapshotFolder);
      o.Snapshot = true;
    } else if (!strcmp(arg, "--help") || !strcmp(arg, "-h"))
      o.Help = true;
    else {
      *error = std::string("unknown option ") + arg;
      return false;
    }
    if (!ok) return false;
  }
  // The block's text fields hold 259 characters and a terminator.
  if (o.DataKey.size() > 259) {
    *error = "the data key is longer than the 259 characters of its field";
    return false;
  }
  *out = o;
  return true;
}
