/*
 * Sets FreeImage up once and routes its messages to the newest live DecoderMessages on the calling
 * thread. These nest through m_outer, so they must be destroyed in reverse order.
 */
#include "pictolib/internal/FreeImageSupport.h"

#include <mutex>

namespace pictolib {
namespace {

thread_local DecoderMessages* t_messages = nullptr;

void OnFreeImageMessage(FREE_IMAGE_FORMAT /*format*/, const char* message)
{
    if (t_messages)
        t_messages->Add(message);
}

}  // namespace

void EnsureFreeImage()
{
    static std::once_flag once;
    std::call_once(once, [] {
        FreeImage_Initialise(FALSE);
        FreeImage_SetOutputMessage(OnFreeImageMessage);
    });
}

DecoderMessages::DecoderMessages() : m_outer(t_messages)
{
    t_messages = this;
}

DecoderMessages::~DecoderMessages()
{
    t_messages = m_outer;
}

void DecoderMessages::Add(const char* message)
{
    // A null or empty message gets default text, because Any() tests for a non-empty string.
    if (m_first.empty())
        m_first = message && *message ? message : "the decoder reported an error";
}

}  // namespace pictolib
