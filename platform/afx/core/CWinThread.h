#pragma once
// A worker thread started by AfxBeginThread. Worker code must not touch windows: it hands
// such work to the user-interface thread with afx::RunOnUiThread (UiThread.h).

#include <atomic>
#include <memory>

#include "afx/core/CObject.h"

using AFX_THREADPROC = UINT (*)(void* pParam);
using LPVOID = void*;

constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr DWORD CREATE_SUSPENDED = 0x00000004;

class CWinThread : public CObject {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override;
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // When TRUE (the default) the object deletes itself once the procedure returns;
    // otherwise its owner deletes it, which waits for the procedure to end (running the
    // user-interface thread's queued work meanwhile when deleted there).
    BOOL m_bAutoDelete = TRUE;
    DWORD m_nThreadID = 0;

    // Starts a thread created suspended; returns the previous suspend count.
    DWORD ResumeThread();
    BOOL SetThreadPriority(int nPriority);
    int GetThreadPriority() const { return m_priority; }
    // The procedure's result once it has returned.
    BOOL GetExitCodeThread(DWORD* lpExitCode) const;

private:
    friend CWinThread* AfxBeginThread(AFX_THREADPROC, LPVOID, int, UINT, DWORD, void*);
    void Start();

    AFX_THREADPROC m_pfnThreadProc;
    LPVOID m_pThreadParams;
    int m_priority = THREAD_PRIORITY_NORMAL;
    bool m_started = false;
    std::atomic<bool> m_finished{false};
    std::atomic<DWORD> m_exitCode{0};
    std::unique_ptr<class WorkerThread> m_worker;
};

// Runs pfnThreadProc(pParam) on a new thread. Priority and stack size are accepted as
// given and left to the system; security attributes do not apply here.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0, void* lpSecurityAttrs = nullptr);
