#pragma once
// Where everything lies on the main window: client pixels, left/top and width x height.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace kv::ui::layout {

inline constexpr QSize kClientSize{700, 550};

inline constexpr QRect kImage1{0, 0, 700, 550};      // background
inline constexpr QRect kImage2{328, 6, 321, 18};     // drag strip
inline constexpr QRect kLabel1{72, 340, 553, 85};    // question and status text
inline constexpr QRect kLabel6{152, 240, 377, 81};   // header line
inline constexpr QRect kImage3{6, 6, 50, 18};        // Start
inline constexpr QRect kImage4{55, 6, 84, 18};       // rules
inline constexpr QRect kImage5{139, 6, 71, 18};      // credits
inline constexpr QRect kImage6{209, 6, 117, 18};     // contact
inline constexpr QRect kImage7{653, 6, 19, 18};      // minimise
inline constexpr QRect kImage8{675, 6, 19, 18};      // close
inline constexpr QRect kImage9{30, 70, 82, 50};      // take the points
inline constexpr QRect kImage10{31, 127, 82, 51};    // 50:50
inline constexpr QRect kImage11{30, 179, 82, 51};    // call a specialist
inline constexpr QRect kImage12{31, 230, 82, 51};    // help from outside
inline constexpr QRect kImage13{59, 439, 283, 43};   // answer A
inline constexpr QRect kLabel2{125, 450, 201, 25};
inline constexpr QRect kImage14{356, 439, 283, 43};  // answer B
inline constexpr QRect kLabel3{420, 450, 201, 25};
inline constexpr QRect kImage15{59, 483, 283, 43};   // answer C
inline constexpr QRect kLabel4{125, 492, 201, 25};
inline constexpr QRect kImage16{356, 483, 283, 43};  // answer D
inline constexpr QRect kLabel5{420, 492, 201, 25};
inline constexpr QRect kImage17{648, 508, 45, 36};   // sound switch
inline constexpr QRect kImage18{542, 26, 152, 300};  // prize ladder
inline constexpr QRect kShape1{552, 301, 132, 18};   // ladder marker, on question 1

// A pressed answer's caption moves one pixel right and down.
inline constexpr QPoint kCaptionPressOffset{1, 1};

inline constexpr int kMainTextPixels = 20;
inline constexpr int kHeaderPixels = 32;
inline constexpr int kCaptionPixels = 19;

// Red 254, green 234, blue 0: the header and the marker once the window is shown; the window
// description's pure yellow is never seen.
inline constexpr QColor kShownYellow{254, 234, 0};
inline constexpr QColor kDesignYellow{255, 255, 0};

}  // namespace kv::ui::layout
