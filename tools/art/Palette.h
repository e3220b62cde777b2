#pragma once
// One palette for every picture: deep blue fields, gold, black panels with light outlines.
#include <QColor>

namespace kv::art::palette {

// The blue field behind everything, from its lit middle to its dark edges.
inline const QColor kFieldLit{30, 62, 146};
inline const QColor kFieldMid{14, 34, 98};
inline const QColor kFieldEdge{5, 12, 46};

// Outlines of panels, bars and ovals.
inline const QColor kOutline{196, 210, 240};
inline const QColor kOutlineBright{248, 250, 255};
inline const QColor kOutlineDim{120, 136, 172};
inline const QColor kGlow{90, 140, 255};

// Gold, from its highlight to its shade, and the dark edge around gold letters.
inline const QColor kGoldLight{255, 240, 170};
inline const QColor kGold{242, 196, 58};
inline const QColor kGoldDeep{176, 118, 24};
inline const QColor kGoldEdge{70, 36, 0};

// Grey-blue of the menu strips and the drag strip, and the dark ink on them.
inline const QColor kStripLight{176, 190, 222};
inline const QColor kStrip{138, 155, 196};
inline const QColor kStripDark{96, 113, 156};
inline const QColor kStripInk{12, 24, 70};
inline const QColor kStripEdge{52, 66, 108};

// Answer verdicts.
inline const QColor kRightLight{86, 206, 104};
inline const QColor kRight{12, 120, 40};
inline const QColor kWrongLight{232, 84, 84};
inline const QColor kWrong{142, 14, 14};

// The take-the-points button.
inline const QColor kPinkLight{255, 226, 234};
inline const QColor kPink{244, 170, 192};
inline const QColor kPinkDeep{206, 118, 146};
inline const QColor kPinkInk{92, 14, 42};

// A used lifeline: dimmed grey and a red cross.
inline const QColor kUsedFill{44, 48, 60};
inline const QColor kUsedInk{112, 118, 132};
inline const QColor kCross{226, 40, 40};

inline const QColor kWhite{255, 255, 255};
inline const QColor kBlack{0, 0, 0};

}  // namespace kv::art::palette
