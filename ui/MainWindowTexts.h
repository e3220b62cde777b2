#pragma once
// The texts of the main window itself; the game's texts come from the logic.
#include <QString>

namespace kv::ui::texts {

inline const QString kApplicationTitle = QStringLiteral("Квизарий 2.1");
inline const QString kStartHeader = QStringLiteral(" Для  начала  игры  нажми \"Старт\"");
inline const QString kMainFont = QStringLiteral("Arial");
inline const QString kHeaderFont = QStringLiteral("Times New Roman");

inline const QString kHintMinimise = QStringLiteral("Свернуть");
inline const QString kHintClose = QStringLiteral("Закрыть");
inline const QString kHintTakePoints = QStringLiteral("Остановить игру и забрать баллы");
inline const QString kHintFifty = QStringLiteral("Убрать два неправильных ответа");
inline const QString kHintPhone = QStringLiteral("Звонок специалисту");
inline const QString kHintPeople = QStringLiteral("Помощь извне");
inline const QString kHintSound = QStringLiteral("Звук включить - Выключить");

}  // namespace kv::ui::texts
