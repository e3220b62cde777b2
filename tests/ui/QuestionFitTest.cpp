// Every question and answer of the shipped banks fits its place on the board, measured with the
// game's own labels and fonts.
#include <gtest/gtest.h>

#include "DiskFileSystem.h"
#include "Form.h"
#include "GameText.h"
#include "LabelControl.h"
#include "MainWindowLayout.h"
#include "MainWindowTexts.h"
#include "QuestionLine.h"
#include "TestApp.h"
#include "TextFile.h"

namespace kv::ui {
namespace {

struct Shipped {
  std::string bank;
  int line;
  QString question;
  std::array<QString, 4> answers;
};

std::vector<Shipped> ReadShippedBank(const std::string& name) {
  DiskFileSystem disk;
  GameState s;
  s.ListFile.OpenRead(disk, std::string(KV_GAME_DIR) + "/" + name);
  std::vector<Shipped> out;
  for (int n = 1; !s.ListFile.Eof(); ++n) {
    s.ListFile.ReadLine(s.LineBuffer);
    DecodeLine(s);
    SplitFields(s);
    Shipped q{name, n, FromGameText(s.Fields[1]), {}};
    for (int k = 1; k <= 4; ++k) {
      ApplyAnswerMark(s, k);
      q.answers[k - 1] = FromGameText(s.Fields[k + 2]);
    }
    out.push_back(q);
  }
  return out;
}

TEST(ShippedQuestions, FitTheMainTextAndTheAnswerCaptions) {
  Form board(test::TestApp(), layout::kClientSize);
  auto& question = board.Add<LabelControl>(layout::kLabel1);
  question.SetFont({texts::kMainFont, layout::kMainTextPixels, true, false, false});
  question.SetWordWrap(true);
  question.SetAutoSize(layout::kLabel1.width());
  auto& answer = board.Add<LabelControl>(layout::kLabel2);
  answer.SetFont({texts::kMainFont, layout::kCaptionPixels, true, false, false});
  answer.SetAutoSize(layout::kLabel2.width());

  std::int64_t checked = 0;
  std::int64_t bank_lines = 0;
  for (const std::string bank : {"bank0.txt", "bank.txt"}) {
    DiskFileSystem disk;
    TextFile counter;
    counter.OpenRead(disk, std::string(KV_GAME_DIR) + "/" + bank);
    bank_lines += counter.CountRemainingLines();
    for (const Shipped& q : ReadShippedBank(bank)) {
      question.SetText(q.question);
      // A line that crosses the bottom edge shows only its upper part: every line must end inside.
      EXPECT_LE(question.Bounds().height(), layout::kLabel1.height())
          << q.bank << " line " << q.line << " wraps past the question box: " << q.question.toStdString();
      EXPECT_LE(question.Bounds().width(), layout::kLabel1.width())
          << q.bank << " line " << q.line << " has a word wider than the box: " << q.question.toStdString();
      for (const QString& a : q.answers) {
        answer.SetText(a);
        EXPECT_LE(answer.Bounds().width(), layout::kLabel2.width())
            << q.bank << " line " << q.line << " answer too wide: " << a.toStdString();
      }
      ++checked;
    }
  }
  // Every line of both banks, however many they hold.
  EXPECT_GT(bank_lines, 0);
  EXPECT_EQ(checked, bank_lines);
}

}  // namespace
}  // namespace kv::ui
