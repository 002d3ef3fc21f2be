/*
 * Reads offered data through a borrowed QMimeData pointer, set by Attach or taken from the system
 * clipboard, and leaves format tests and block copies to the afx helpers; with no data the answers
 * are FALSE and null.
 */
#include "afx/transfer/COleDataObject.h"

#include <QClipboard>
#include <QGuiApplication>

#include "afx/transfer/MimeFormats.h"

IMPLEMENT_DYNAMIC(COleDataObject, CObject)

BOOL COleDataObject::AttachClipboard()
{
    // QGuiApplication::clipboard needs a GUI application, so a console run gets FALSE.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return FALSE;
    m_data = QGuiApplication::clipboard()->mimeData();
    return m_data ? TRUE : FALSE;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, void* /*lpFormatEtc*/) const
{
    return m_data && afx::HasFormat(*m_data, cfFormat) ? TRUE : FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, void* /*lpFormatEtc*/) const
{
    return m_data ? afx::GetFormatBlock(*m_data, cfFormat) : nullptr;
}
