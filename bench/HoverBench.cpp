// One hover of an answer button as the game does it: read and decode the 283 x 43 picture file
// into its control and paint the control's rectangle at once (with the background beneath and
// the caption over it), against a bare decode of the same file's bytes. The goal is a ratio of
// at most 1.5: the widget layer should add little to what the decoder costs anyway.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Application.h"
#include "Form.h"
#include "JpegDecoder.h"
#include "LabelControl.h"
#include "PictureControl.h"

namespace {

constexpr QSize kWindow(700, 550);
constexpr QRect kAnswer(59, 439, 283, 43);
constexpr QRect kCaption(125, 450, 201, 25);
constexpr double kGoal = 1.5;
constexpr int kRepetitions = 7;

kv::ui::Form* form;
kv::ui::PictureControl* answer;
std::string picturePath;
std::vector<unsigned char> pictureBytes;

// An answer-bar look-alike, written as the game's picture files are: a baseline JPEG.
bool WritePicture(const QString& path) {
  QImage image(kAnswer.size(), QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 0, kAnswer.height());
  gradient.setColorAt(0, QColor(30, 40, 120));
  gradient.setColorAt(1, QColor(5, 5, 20));
  painter.fillRect(image.rect(), gradient);
  painter.setPen(QPen(QColor(200, 210, 255), 2));
  painter.drawRoundedRect(image.rect().adjusted(2, 2, -3, -3), 18, 18);
  painter.setPen(QColor(250, 200, 40));
  painter.setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
  painter.drawText(QRect(14, 0, 40, kAnswer.height()), Qt::AlignVCenter, QStringLiteral("A:"));
  painter.end();
  QImageWriter writer(path, "jpeg");
  writer.setQuality(90);
  return writer.write(image);
}

void BM_Hover(benchmark::State& state) {
  for (auto _ : state) {
    answer->LoadFromFile(picturePath);
    form->RefreshNow(*answer);
  }
}
BENCHMARK(BM_Hover)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

void BM_BareDecode(benchmark::State& state) {
  for (auto _ : state) {
    kv::RgbImage image = kv::DecodeJpeg(pictureBytes.data(), pictureBytes.size());
    benchmark::DoNotOptimize(image.rgb.data());
  }
}
BENCHMARK(BM_BareDecode)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

// Prints the usual table, then the ratio of the two. The machine is shared, so each benchmark
// runs several times and the ratio takes the fastest run of each: load from elsewhere only ever
// adds time.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.run_name.function_name;
      const double time = run.GetAdjustedRealTime();
      if (!best_.count(name) || time < best_[name]) best_[name] = time;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (!best_.count("BM_Hover") || !best_.count("BM_BareDecode")) return;
    const double ratio = best_["BM_Hover"] / best_["BM_BareDecode"];
    std::printf("fastest runs: hover %.1f us, bare decode %.1f us\n", best_["BM_Hover"], best_["BM_BareDecode"]);
    std::printf("hover / bare decode = %.2f (goal <= %.1f): %s\n", ratio, kGoal, ratio <= kGoal ? "met" : "MISSED");
  }

 private:
  std::map<std::string, double> best_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  kv::ui::Application app(qtArgc, argv);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("vara1.jpg"));
  if (!dir.isValid() || !WritePicture(path)) {
    std::fprintf(stderr, "cannot write the benchmark picture\n");
    return 1;
  }
  picturePath = path.toStdString();
  std::ifstream in(picturePath, std::ios::binary);
  pictureBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());

  kv::ui::Form window(app, kWindow);
  auto& background = window.Add<kv::ui::PictureControl>(QRect(QPoint(0, 0), kWindow));
  QImage field(kWindow, QImage::Format_RGB32);
  field.fill(QColor(10, 20, 80));
  background.SetPicture(field);
  answer = &window.Add<kv::ui::PictureControl>(kAnswer);
  answer->LoadFromFile(picturePath);
  auto& caption = window.Add<kv::ui::LabelControl>(kCaption);
  caption.SetFont({.family = QStringLiteral("Arial"), .pixelHeight = 19, .bold = true});
  caption.SetColor(Qt::white);
  caption.SetText(QStringLiteral("Санкт-Петербург"));
  window.ShowInFront();
  for (int i = 0; i < 200 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  QApplication::processEvents();
  form = &window;

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
