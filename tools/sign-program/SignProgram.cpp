// The release step's signing command. The secret key stays with whoever
// releases: it is written only where asked, readable by its owner alone,
// and never belongs in the repository.
//
//   kvt-sign-program new-keys <secret key file> <public key file>
//   kvt-sign-program sign <secret key file> <program>...   (writes <program>.sig)
//   kvt-sign-program check <public key file> <program>      (exit 0 when it verifies)

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/fs/FileSystem.h"
#include "platform/sign/ProgramSignature.h"

namespace {

std::string ReadNative(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Never over a file already there: a key pair is made once.
void WriteNew(const std::string& path, const std::string& bytes, mode_t mode) {
  if (std::filesystem::exists(std::filesystem::symlink_status(path))) throw std::runtime_error(path + " exists already");
  const mode_t old = ::umask(0);
  ::umask(old | (0777 & ~mode));
  std::ofstream out(path, std::ios::binary);
  ::umask(old);
  out << bytes;
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

int Usage() {
  std::cerr << "usage: kvt-sign-program new-keys <secret key file> <public key file>\n"
               "       kvt-sign-program sign <secret key file> <program>...\n"
               "       kvt-sign-program check <public key file> <program>\n";
  return 2;
}

int Run(const std::vector<std::string>& args) {
  if (args.size() == 3 && args[0] == "new-keys") {
    const kvt::SigningKeys keys = kvt::MakeSigningKeys();
    WriteNew(args[1], keys.secretKey, 0600);
    WriteNew(args[2], keys.publicKey, 0644);
    return 0;
  }
  if (args.size() >= 3 && args[0] == "sign") {
    const std::string secret = ReadNative(args[1]);
    for (std::size_t i = 2; i < args.size(); ++i) {
      const std::string signature = kvt::SignBytes(ReadNative(args[i]), secret);
      if (signature.empty()) throw std::runtime_error(args[1] + " is no secret key");
      std::ofstream out(kvt::SignatureFileOf(args[i]), std::ios::binary | std::ios::trunc);
      out << signature;
      if (!out.flush()) throw std::runtime_error("cannot write " + kvt::SignatureFileOf(args[i]));
    }
    return 0;
  }
  if (args.size() == 3 && args[0] == "check") {
    const std::filesystem::path key = std::filesystem::absolute(args[1]);
    const std::filesystem::path program = std::filesystem::absolute(args[2]);
    const kvt::FileSystem fs({{'c', "/"}});
    const kvt::SignatureVerdict verdict = kvt::CheckProgramSignature(fs, program.string(), key.string());
    std::cout << args[2] << ": " << kvt::SignatureVerdictText(verdict) << "\n";
    return verdict == kvt::SignatureVerdict::Verified ? 0 : 1;
  }
  return Usage();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "kvt-sign-program: " << e.what() << "\n";
    return 1;
  }
}
