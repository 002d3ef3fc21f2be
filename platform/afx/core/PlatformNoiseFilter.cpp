#include "afx/core/PlatformNoiseFilter.h"

#include <QString>
#include <QtGlobal>

namespace afx {
namespace {

QtMessageHandler next = nullptr;

bool IsPlatformNoise(QtMsgType type, const QString& message)
{
    return type == QtWarningMsg && message == QLatin1String("This plugin does not support propagateSizeHints()");
}

void FilterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!IsPlatformNoise(type, message))
        next(type, context, message);
}

}  // namespace

void InstallPlatformNoiseFilter()
{
    // Qt answers with its default handler when none was installed, never with null.
    const QtMessageHandler previous = qInstallMessageHandler(FilterMessage);
    if (previous != FilterMessage)
        next = previous;
}

}  // namespace afx
