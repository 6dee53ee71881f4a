#pragma once
// Keys and signatures made at test time by Debian's minisign tool, in a temporary folder
// removed afterwards.
#include <string>
#include <string_view>

namespace zorv::updater::testing {

std::string base64(std::string_view bytes);
std::string read_file(const std::string& path);

struct KeyPair {
  std::string public_path;
  std::string secret_path;
  std::string public_file;  // the text of the public-key file

  // The form the updater's configuration holds.
  std::string config_pubkey() const { return base64(public_file); }
};

class MinisignTool {
 public:
  MinisignTool();
  ~MinisignTool();
  MinisignTool(const MinisignTool&) = delete;
  MinisignTool& operator=(const MinisignTool&) = delete;

  // A password-less key pair; empty files when the tool failed.
  KeyPair make_key(const std::string& name);
  // The signature file's text for `content`; `legacy` signs the data itself ("Ed")
  // instead of its hash ("ED").
  std::string sign(const KeyPair& key, std::string_view content, bool legacy = false);

 private:
  std::string folder_;
  int files_ = 0;
};

}  // namespace zorv::updater::testing
