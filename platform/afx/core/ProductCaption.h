#pragma once
// The product's caption: the application's name unless it chooses another, and so the title of
// the host's main window and the caption of message boxes.

inline constexpr char kProductCaption[] = "Halvane Quill";
