#pragma once
// The progress window of long operations: a text, a bar and a cancel button, shown
// application-modal so that no input reaches the map while a load runs; the pump lets
// only the window itself take input. An operation that ends within half a second shows no
// window: it appears at the first pump or position after that, and until then the pump lets
// no input through at all. Tests run it silently (see basekit::testing::SetProgressSilent).

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "afx/core/CString.h"

class CProgressWnd {
public:
    // bSmooth asks for a continuous bar instead of blocks.
    explicit CProgressWnd(BOOL bSmooth = FALSE);
    ~CProgressWnd();
    CProgressWnd(const CProgressWnd&) = delete;
    CProgressWnd& operator=(const CProgressWnd&) = delete;

    // Opens the window with a caption, shown once the operation has lasted; input to every
    // other window waits until it closes.
    BOOL GoModal(LPCTSTR pszTitle = nullptr, BOOL bSmooth = FALSE);
    void SetText(LPCTSTR pszText);
    void SetRange(int nLower, int nUpper, int nStep = 1);
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    int StepIt();
    // Lets the window repaint and take a click on its cancel button (Escape too when asked).
    // Answers FALSE once the user cancelled.
    BOOL PeekAndPump(BOOL bCancelOnESCkey = TRUE);
    BOOL Cancelled() const { return m_cancelled; }
    void Hide();
    void Show();
    void Clear();

    int GetPos() const { return m_pos; }
    int GetLower() const { return m_lower; }
    int GetUpper() const { return m_upper; }
    const CString& GetText() const { return m_text; }

private:
    void Sync();
    // Shows the window opened by GoModal once the operation has lasted long enough for it.
    void ShowWhenLong();

    int m_lower = 0;
    int m_upper = 100;
    int m_step = 1;
    int m_pos = 0;
    bool m_cancelled = false;
    CString m_text;
    CString m_title;
    bool m_smooth;
    // GoModal opened the window, at that time.
    std::optional<std::chrono::steady_clock::time_point> m_openedAt;
    std::unique_ptr<class ProgressDialog> m_dialog;
};

namespace basekit::testing {

// In tests no window is shown; each progress window reports its text instead.
void SetProgressSilent(bool silent, std::function<void(const CString& text)> textSeen = {});
// How long an operation lasts before its window shows (half a second unless a test says
// otherwise): 0 shows it at once, as an operation that lasts does. The delay it replaces.
std::chrono::milliseconds SetProgressShownAfter(std::chrono::milliseconds delay);

}  // namespace basekit::testing
