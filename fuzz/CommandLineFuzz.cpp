// The command line is outside input: any argv must end in options or one line of refusal, never a
// crash, an exit or a throw. The input is the arguments, each ended by a zero byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t MAX_ARGUMENTS = 64;
  std::vector<std::string> args{"orvane"};
  std::string current;
  for (size_t i = 0; i < size && args.size() < MAX_ARGUMENTS; ++i) {
    if (data[i] == 0) {
      args.push_back(std::move(current));
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty() && args.size() < MAX_ARGUMENTS) args.push_back(std::move(current));
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  Orvane::App::Options options;
  const Orvane::App::ParseResult result =
      Orvane::App::ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
  // A refusal is one line.
  if (result.exitCode && *result.exitCode != 0 && result.message.find('\n') != std::string::npos) __builtin_trap();
  if (!result.exitCode && options.fixedDt != 0.0 &&
      (options.fixedDt < Orvane::App::Options::MIN_FIXED_DT || options.fixedDt > Orvane::App::Options::MAX_FIXED_DT))
    __builtin_trap();
  return 0;
}
