#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  Orvane::App::Options options;
  if (auto exitCode = Orvane::App::ParseOptions(argc, argv, options)) return *exitCode;
  return Orvane::App::RunGame(options);
}
