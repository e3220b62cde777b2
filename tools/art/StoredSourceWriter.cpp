#include "StoredSourceWriter.h"

#include <cstdio>

namespace kv::art {

namespace {

void AppendArray(std::string& out, const std::string& symbol, const std::string& bytes) {
  out += "alignas(16) const unsigned char " + symbol + "[] = {";
  char number[8];
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 24 == 0) out += "\n   ";
    std::snprintf(number, sizeof number, " %u,", static_cast<unsigned char>(bytes[i]));
    out += number;
  }
  out += "\n};\n";
}

}  // namespace

std::string StoredSourceWriter::Source(const std::vector<StoredBytes>& pictures,
                                       const std::vector<StoredBytes>& appIcons,
                                       const std::string& windowIcon) const {
  std::string out =
      "// Drawn by tools/art at build time; do not edit.\n"
      "#include \"StoredPictures.h\"\n\n"
      "#include <cstddef>\n\n"
      "namespace kv::resources {\n"
      "namespace {\n\n"
      "std::string_view View(const unsigned char* data, std::size_t size) {\n"
      "  return {reinterpret_cast<const char*>(data), size};\n"
      "}\n\n";
  for (const StoredBytes& picture : pictures) AppendArray(out, "k" + picture.name, picture.bytes);
  for (const StoredBytes& icon : appIcons) AppendArray(out, "kAppIcon" + icon.name, icon.bytes);
  AppendArray(out, "kWindowIcon", windowIcon);
  out += "\n}  // namespace\n\n";

  out += "std::string_view StoredPictureJpeg(StoredPicture picture) {\n  switch (picture) {\n";
  for (const StoredBytes& picture : pictures) {
    out += "    case StoredPicture::" + picture.name + ":\n      return View(k" + picture.name + ", sizeof k" +
           picture.name + ");\n";
  }
  out += "  }\n  return {};\n}\n\n";

  out += "std::string_view AppIconPng(int size) {\n  switch (size) {\n";
  for (const StoredBytes& icon : appIcons) {
    out += "    case " + icon.name + ":\n      return View(kAppIcon" + icon.name + ", sizeof kAppIcon" + icon.name +
           ");\n";
  }
  out += "    default:\n      return {};\n  }\n}\n\n";
  out += "std::string_view WindowIconPng() { return View(kWindowIcon, sizeof kWindowIcon); }\n\n";
  out += "}  // namespace kv::resources\n";
  return out;
}

}  // namespace kv::art
