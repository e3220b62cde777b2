#pragma once
#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <vector>

namespace kv::test {

// Takes the addresses handed to the desktop while it lives, so no mail program or browser starts.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  UrlRecorder() {
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  ~UrlRecorder() override {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
  }
  std::vector<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened.push_back(url); }

 private:
  static constexpr const char* kSchemes[] = {"mailto", "http", "https"};
};

}  // namespace kv::test
