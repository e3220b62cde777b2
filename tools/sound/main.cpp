// kvizarij-sounds OUTDIR: writes the game's four WAV files, the same bytes on every run.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "GameSounds.h"
#include "WavFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kvizarij-sounds OUTDIR\n";
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    for (const kv::GameSound& sound : kv::kGameSounds) {
      const std::string path = (dir / std::string(sound.file)).string();
      kv::WriteBytes(path, kv::EncodeWav(sound.make()));
    }
  } catch (const std::exception& e) {
    std::cerr << "kvizarij-sounds: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
