#pragma once
// The texts the geo-referencing of raster images shows.

namespace rastertext {

// Positioning dialog: fields.
inline constexpr char kLongitudeNotNumber[] = "经度输入有误！请输入数值！";
inline constexpr char kLongitudeRange[] = "经度值输入有误！正确范围是0~180！";
inline constexpr char kLatitudeNotNumber[] = "纬度输入有误！请输入数值！";
inline constexpr char kLatitudeRange[] = "纬度值输入有误！正确范围是0~90！";
inline constexpr char kNotInteger[] = "您的输入有误！请输入一个整数！";
inline constexpr char kNotNumber[] = "您的输入有误！请输入一个数值！";
inline constexpr char kDegreesTo180[] = "您的输入有误！正确范围是0~180！";
inline constexpr char kDegreesTo90[] = "您的输入有误！正确范围是0~90！";
inline constexpr char kMinutesRange[] = "您的输入有误！正确范围是0~59！";
inline constexpr char kSecondsRange[] = "您的输入有误！正确范围是0~59.99！";
inline constexpr char kLongitudeAbove180[] = "您的输入有误！经度值不能大于180！";
inline constexpr char kLatitudeAbove90[] = "您的输入有误！纬度值不能大于90！";

// Positioning dialog: adding a point.
inline constexpr char kAddLongitudeDegrees[] = "输入的经度值有误，正确范围是0－179，请重新输入!";
inline constexpr char kAddLongitudeMinutes[] = "所输经度的分值有误，正确范围是0－59，请重新输入!";
inline constexpr char kAddLongitudeSeconds[] = "所输经度的秒值有误，正确范围是0－59.99，请重新输入!";
inline constexpr char kAddLatitudeDegrees[] = "输入的纬度值有误，正确范围是0－89，请重新输入!";
inline constexpr char kAddLatitudeMinutes[] = "所输纬度的分值有误，正确范围是0－59，请重新输入!";
inline constexpr char kAddLatitudeSeconds[] = "所输纬度的秒值有误，正确范围是0－59.99，请重新输入!";
inline constexpr char kAddPixel[] = "输入的像素坐标有误，正确范围是0－10000，请重新输入!";

// The fit. The dialog's OK shows them without the final "!", the automatic fit with it.
inline constexpr char kTooFewPoints[] = "地理定位至少应该输入二点的坐标\n\n\t是否继续？";
inline constexpr char kAllVertical[] = "输入的点都在垂直方向上，无法确定水平方向上的定位，请重试";
inline constexpr char kAllHorizontal[] = "输入的点都在水平方向上，无法确定垂直方向上的定位，请重试";
inline constexpr char kNoSpan[] = "输入的点经度或纬度都相同，无法确定像素的大小，请重试";
inline constexpr char kNeedTwoPoints[] = "地理定位至少应该输入二点的坐标，请重试";

// Images and world files.
inline constexpr char kNotBmpOrJpg[] = "不是bmp 和 jpg 的图片格式！";
inline constexpr char kImageUnreadable[] = "无法读取图片文件:\n%s\n%s";
inline constexpr char kImageTooSmall[] = "图片太小，无法定位（每边至少需要两个像素）:\n%s";
inline constexpr char kWorldFileUnwritable[] = "无法写入世界文件:\n%s";

// Why an image cannot be read, by the image object's or the codecs' error code.
inline constexpr char kReasonMissing[] = "文件不存在或无法读取。";
inline constexpr char kReasonType[] = "不是可以读取的图片格式。";
inline constexpr char kReasonDamaged[] = "文件已损坏或不完整。";
inline constexpr char kReasonTooLarge[] = "图片的尺寸超出可以处理的范围。";
inline constexpr char kReasonMemory[] = "内存不足。";
inline constexpr char kReasonPixels[] = "不支持该图片的像素格式。";

}  // namespace rastertext
