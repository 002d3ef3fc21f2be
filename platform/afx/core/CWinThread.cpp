#include "afx/core/CWinThread.h"

#include <QCoreApplication>
#include <thread>

#include "afx/core/UiThread.h"

IMPLEMENT_DYNAMIC(CWinThread, CObject)

// Holds the std::thread so the header needs no <thread>.
class WorkerThread {
public:
    std::thread thread;
};

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam), m_worker(std::make_unique<WorkerThread>())
{}

CWinThread::~CWinThread()
{
    // A self-deleting thread is deleted by its own worker, which has detached itself.
    if (!m_worker->thread.joinable())
        return;
    // On the user-interface thread, work the worker waits for keeps running meanwhile.
    if (afx::IsUiThread())
        while (!m_finished)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    m_worker->thread.join();
}

void CWinThread::Start()
{
    m_started = true;
    static std::atomic<DWORD> nextId{1};
    m_nThreadID = nextId++;
    const bool autoDelete = m_bAutoDelete;
    m_worker->thread = std::thread([this, autoDelete] {
        const UINT result = m_pfnThreadProc(m_pThreadParams);
        m_exitCode = result;
        m_finished = true;
        if (autoDelete && m_bAutoDelete) {
            m_worker->thread.detach();
            delete this;
        }
    });
}

DWORD CWinThread::ResumeThread()
{
    if (m_started)
        return 0;
    Start();
    return 1;
}

BOOL CWinThread::SetThreadPriority(int nPriority)
{
    m_priority = nPriority;
    return TRUE;
}

BOOL CWinThread::GetExitCodeThread(DWORD* lpExitCode) const
{
    if (!lpExitCode)
        return FALSE;
    // STILL_ACTIVE (259) while running, as the classic call answers.
    *lpExitCode = m_finished ? m_exitCode.load() : 259;
    return TRUE;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT /*nStackSize*/,
                           DWORD dwCreateFlags, void* /*lpSecurityAttrs*/)
{
    if (!pfnThreadProc)
        return nullptr;
    auto* thread = new CWinThread(pfnThreadProc, pParam);
    thread->m_priority = nPriority;
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        thread->Start();
    return thread;
}
