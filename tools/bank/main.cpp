// kvizarij-bank: encode, decode, check and draw question banks.
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iostream>

#include "BankTool.h"
#include "ClockRandom.h"
#include "DiskFileSystem.h"
#include "IoError.h"

namespace {

constexpr const char* kUsage =
    "usage: kvizarij-bank encode [FILE]            plain UTF-8 question lines to a stored bank on stdout\n"
    "       kvizarij-bank decode [FILE]            a stored bank to plain UTF-8 lines on stdout\n"
    "       kvizarij-bank check FILE --blocks N    what the bank does in play; exit 1 on any broken line\n"
    "       kvizarij-bank draw                     build spisok.txt here as a Start does, print its questions\n"
    "       kvizarij-bank --help | --version\n"
    "A plain line: question*note*answer A*answer B*answer C*answer D*  with # before the right answer.\n";

// Standard input as a file named "-", so decode reads a pipe with the game's own reader.
class StdinOrDisk : public kv::DiskFileSystem {
 public:
  std::unique_ptr<kv::ByteReader> OpenRead(const std::string& name) override {
    if (name != "-") return DiskFileSystem::OpenRead(name);
    struct StdinReader : kv::ByteReader {
      std::size_t Read(char* buf, std::size_t n) override {
        for (;;) {
          ssize_t got = ::read(0, buf, n);
          if (got >= 0) return static_cast<std::size_t>(got);
          if (errno != EINTR) throw kv::IoError("-", kv::ReasonForErrno(errno));
        }
      }
      // Only decode reads standard input, and it reads straight through.
      void Seek(std::uint64_t) override { throw kv::IoError("-", "cannot seek in standard input"); }
    };
    return std::make_unique<StdinReader>();
  }
};

int Usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "--version") {
    std::cout << "kvizarij-bank " KV_VERSION "\n";
    return 0;
  }
  StdinOrDisk fs;
  if (command == "encode" && argc <= 3) {
    if (argc == 2) return kv::tool::Encode(std::cin, std::cout, std::cerr);
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
      std::cerr << argv[2] << ": " << kv::ReasonForErrno(errno) << "\n";
      return 1;
    }
    return kv::tool::Encode(in, std::cout, std::cerr);
  }
  if (command == "decode" && argc <= 3) return kv::tool::Decode(fs, argc == 3 ? argv[2] : "-", std::cout, std::cerr);
  if (command == "check" && argc == 5 && std::strcmp(argv[3], "--blocks") == 0) {
    char* end = nullptr;
    long blocks = std::strtol(argv[4], &end, 10);
    if (*end != '\0' || blocks < 1 || blocks > 1000000) return Usage();
    return kv::tool::Check(fs, argv[2], static_cast<int>(blocks), std::cout);
  }
  if (command == "draw" && argc == 2) {
    kv::ClockRandom random;
    return kv::tool::Draw(fs, random, std::cout, std::cerr);
  }
  return Usage();
}
