#include <cstdio>

#include "app/GameApp.h"
#include "app/Options.h"

#if defined(__linux__)
namespace {
// Called by the loader before any library's initialisation (and so long before main): a SIGTERM
// in the process's first milliseconds is heard like any later one.
void InstallEarly(int, char**, char**) { Orvane::App::InstallSignalHandlers(); }
__attribute__((section(".preinit_array"), used)) void (*const g_InstallEarly)(int, char**, char**) = InstallEarly;
}  // namespace
#endif

int main(int argc, char** argv) {
  Orvane::App::InstallSignalHandlers();
  Orvane::App::Options options;
  const Orvane::App::ParseResult parsed = Orvane::App::ParseOptions(argc, argv, options);
  // Tests presence, not the number: a code of 0 also ends here, printing to stdout.
  if (parsed.exitCode) {
    std::FILE* stream = *parsed.exitCode == 0 ? stdout : stderr;
    std::fputs(parsed.message.c_str(), stream);
    if (!parsed.message.empty() && parsed.message.back() != '\n') std::fputc('\n', stream);
    return *parsed.exitCode;
  }
  return Orvane::App::RunGame(options);
}
