// kvizarij-art: draws every picture of the game.
//   --images DIR          the 55 button pictures the game reads from its "images" folder, each also
//                         at twice the size for high-density screens ("vara1@2x.jpg")
//   --stored-source FILE  the C++ source of the pictures and icons compiled into the program, at
//                         both densities
//   --stored-dir DIR      the same pictures and icons as files, to look at
//   --preview DIR         the window and a panel composed from the pictures, as PNG
// Output is the same, byte for byte, at every run on the same system.
#include <QBuffer>
#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Backdrop.h"
#include "FileNames.h"
#include "ButtonArt.h"
#include "IconArt.h"
#include "JpegWriter.h"
#include "PictureCatalog.h"
#include "PreviewComposer.h"
#include "SceneArt.h"
#include "Shapes.h"
#include "StoredSourceWriter.h"

namespace {

using namespace kv::art;

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(path + ": " + std::strerror(errno));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error(path + ": write failed");
}

void MakeFolder(const std::string& path) {
  if (!QDir().mkpath(QString::fromStdString(path))) throw std::runtime_error(path + ": cannot create the folder");
}

std::string Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("PNG encoding failed");
  return bytes.toStdString();
}

QImage Decoded(const std::string& jpeg) {
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(jpeg.data()), static_cast<int>(jpeg.size()), "JPG");
  return image;
}

struct Options {
  std::string images, storedSource, storedDir, preview;
};

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) throw std::runtime_error(flag + ": needs a path");
    const std::string value = argv[++i];
    if (flag == "--images") options.images = value;
    else if (flag == "--stored-source") options.storedSource = value;
    else if (flag == "--stored-dir") options.storedDir = value;
    else if (flag == "--preview") options.preview = value;
    else throw std::runtime_error(flag + ": unknown option");
  }
  if (options.images.empty() && options.storedSource.empty() && options.storedDir.empty() &&
      options.preview.empty()) {
    throw std::runtime_error("nothing to do: give --images, --stored-source, --stored-dir or --preview");
  }
  return options;
}

// Without the script face fontconfig would quietly draw the logo in another one.
void CheckFonts() {
  const QFontInfo script(ScriptFace(40));
  if (!script.family().startsWith(QStringLiteral("Z003"))) {
    throw std::runtime_error("Z003: font not found (Debian package fonts-urw-base35); got " +
                             script.family().toStdString());
  }
}

constexpr int kHighDensity = IconArt::kHighDensity;

// "Background.jpg" at 1, "Background@2x.jpg" at 2.
std::string DensityName(const std::string& file, int scale) {
  return scale == 1 ? file : kv::files::HighDensityName(file);
}

// Every picture at one density: 1 for the window's own pixels, 2 for high-density screens.
struct DrawnSet {
  std::vector<StoredBytes> files;  // the button pictures, by file name
  StoredSet stored;
};

DrawnSet Draw(const Backdrop& backdrop, int scale, bool withFiles, bool withStored) {
  const ButtonArt buttons(backdrop, scale);
  const SceneArt scenes(backdrop, scale);
  const PictureCatalog catalog(buttons, scenes);
  const JpegWriter jpeg;
  const IconArt icons;
  DrawnSet set;
  if (withFiles) {
    for (const NamedPicture& file : catalog.ButtonFiles())
      set.files.push_back({DensityName(file.name, scale), jpeg.Encode(file.image, JpegKind::Baseline)});
  }
  if (withStored) {
    for (const NamedPicture& picture : catalog.StoredPictures())
      set.stored.pictures.push_back({picture.name, jpeg.Encode(picture.image, JpegKind::Progressive)});
    for (int size : IconArt::kAppSizes)
      set.stored.appIcons.push_back({std::to_string(size), Png(icons.App(size, scale))});
    set.stored.windowIcon = Png(icons.Window(scale));
  }
  return set;
}

void Run(const Options& options) {
  CheckFonts();
  const Backdrop backdrop;
  const bool storing = !options.storedSource.empty() || !options.storedDir.empty();
  const bool preview = !options.preview.empty();
  const DrawnSet single = Draw(backdrop, 1, !options.images.empty() || preview, storing || preview);
  const DrawnSet dense = Draw(backdrop, kHighDensity, !options.images.empty(), storing);

  if (!options.images.empty()) {
    MakeFolder(options.images);
    for (const DrawnSet* set : {&single, &dense})
      for (const StoredBytes& file : set->files) WriteFile(options.images + "/" + file.name, file.bytes);
  }
  if (!options.storedSource.empty()) {
    WriteFile(options.storedSource, StoredSourceWriter().Source(single.stored, dense.stored));
  }
  if (!options.storedDir.empty()) {
    MakeFolder(options.storedDir);
    for (const auto& [set, scale] : {std::pair{&single.stored, 1}, std::pair{&dense.stored, kHighDensity}}) {
      const std::string folder = options.storedDir + "/";
      for (const StoredBytes& picture : set->pictures)
        WriteFile(folder + DensityName(picture.name + ".jpg", scale), picture.bytes);
      for (const StoredBytes& icon : set->appIcons)
        WriteFile(folder + DensityName("icon" + icon.name + ".png", scale), icon.bytes);
      WriteFile(folder + DensityName("window-icon.png", scale), set->windowIcon);
    }
  }
  if (preview) {
    MakeFolder(options.preview);
    std::map<std::string, QImage> decoded;
    for (const StoredBytes& picture : single.stored.pictures) decoded[picture.name] = Decoded(picture.bytes);
    for (const StoredBytes& file : single.files) decoded[file.name] = Decoded(file.bytes);
    const PreviewComposer composer(std::move(decoded));
    composer.StartWindow().save(QString::fromStdString(options.preview + "/window-start.png"));
    composer.PlayingWindow().save(QString::fromStdString(options.preview + "/window-playing.png"));
    composer.Panel().save(QString::fromStdString(options.preview + "/panel.png"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing needs no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  try {
    Run(Parse(argc, argv));
  } catch (const std::exception& error) {
    std::cerr << "kvizarij-art: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
