// The stand-in host add-in: see HostUsage().
#include <stdio.h>

#include <string>

#include "host/HostApp.h"

// Exits with 2 for a bad command line, 0 after help, otherwise with RunHost's result.
int main(int argc, char** argv) {
  HostOptions options;
  std::string error;
  if (!ParseHostOptions(argc - 1, argv + 1, &options, &error)) {
    fprintf(stderr, "ardentix_host: %s\n%s", error.c_str(), HostUsage());
    return 2;
  }
  // Tested only after a successful parse, so a parse error wins over Help.
  if (options.Help) {
    fputs(HostUsage(), stdout);
    return 0;
  }
  return RunHost(options, stdout);
}
