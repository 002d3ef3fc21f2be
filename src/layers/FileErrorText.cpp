/*
 * Turns the number into a generic error condition and sets the text from the first branch that
 * matches, so causes are told apart by std::errc names instead of raw errno values.
 */
#include "layers/FileErrorText.h"

#include <system_error>

CString FileErrorText(int number, const CString& folder, const CString& fallback)
{
    const std::error_condition reason = std::generic_category().default_error_condition(number);
    CString text;
    // Zero is tested first: no cause below matches it, so the last branch would print the system's
    // text for success.
    if (number == 0)
        text = fallback;
    else if (reason == std::errc::no_such_file_or_directory || reason == std::errc::not_a_directory)
        text.Format("地图文件夹不存在：%s", folder.GetString());
    else if (reason == std::errc::permission_denied || reason == std::errc::operation_not_permitted ||
             reason == std::errc::read_only_file_system)
        text.Format("地图文件夹不可写：%s", folder.GetString());
    else if (reason == std::errc::no_space_on_device)
        text.Format("磁盘空间不足：%s", folder.GetString());
    else
        text.Format("%s：%s", folder.GetString(), std::generic_category().message(number).c_str());
    return text;
}
