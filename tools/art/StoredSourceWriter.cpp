#include "StoredSourceWriter.h"

#include <cstdio>
#include <stdexcept>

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

// The arrays of one density, their symbols ending in `suffix`.
void AppendSet(std::string& out, const StoredSet& set, const std::string& suffix) {
  for (const StoredBytes& picture : set.pictures) AppendArray(out, "k" + picture.name + suffix, picture.bytes);
  for (const StoredBytes& icon : set.appIcons) AppendArray(out, "kAppIcon" + icon.name + suffix, icon.bytes);
  AppendArray(out, "kWindowIcon" + suffix, set.windowIcon);
}

// One symbol's bytes at the asked scale.
std::string PickByScale(const std::string& symbol) {
  return "scale == 1 ? View(" + symbol + ", sizeof " + symbol + ") : View(" + symbol + "2x, sizeof " + symbol +
         "2x)";
}

}  // namespace

std::string StoredSourceWriter::Source(const StoredSet& single, const StoredSet& dense) const {
  if (single.pictures.size() != dense.pictures.size() || single.appIcons.size() != dense.appIcons.size())
    throw std::runtime_error("stored pictures: the two densities differ");
  std::string out =
      "// Drawn by tools/art at build time; do not edit.\n"
      "#include \"StoredPictures.h\"\n\n"
      "#include <cstddef>\n\n"
      "namespace kv::resources {\n"
      "namespace {\n\n"
      "std::string_view View(const unsigned char* data, std::size_t size) {\n"
      "  return {reinterpret_cast<const char*>(data), size};\n"
      "}\n\n";
  AppendSet(out, single, "");
  AppendSet(out, dense, "2x");
  out += "\n}  // namespace\n\n";

  out += "std::string_view StoredPictureJpeg(StoredPicture picture, int scale) {\n"
         "  if (scale != 1 && scale != 2) return {};\n"
         "  switch (picture) {\n";
  for (const StoredBytes& picture : single.pictures)
    out += "    case StoredPicture::" + picture.name + ":\n      return " + PickByScale("k" + picture.name) + ";\n";
  out += "  }\n  return {};\n}\n\n";

  out += "std::string_view AppIconPng(int size, int scale) {\n"
         "  if (scale != 1 && scale != 2) return {};\n"
         "  switch (size) {\n";
  for (const StoredBytes& icon : single.appIcons)
    out += "    case " + icon.name + ":\n      return " + PickByScale("kAppIcon" + icon.name) + ";\n";
  out += "    default:\n      return {};\n  }\n}\n\n";
  out += "std::string_view WindowIconPng(int scale) {\n"
         "  if (scale != 1 && scale != 2) return {};\n"
         "  return " + PickByScale("kWindowIcon") + ";\n}\n\n";
  out += "}  // namespace kv::resources\n";
  return out;
}

}  // namespace kv::art
