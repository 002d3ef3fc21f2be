#pragma once
// Picture types, the codes that FileType answers.

constexpr int PIC_TYPE_BMP = 1;
constexpr int PIC_TYPE_GIF = 2;
constexpr int PIC_TYPE_PCX = 3;
constexpr int PIC_TYPE_TGA = 4;
constexpr int PIC_TYPE_JPG = 5;
constexpr int PIC_TYPE_TIF = 6;
constexpr int PIC_TYPE_PNG = 7;
