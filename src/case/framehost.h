#pragma once

#include "records/caseframe.h"

#include <QStackedWidget>

namespace quorvan::ui {
class StatePane;
}

namespace quorvan::cases {

/// The area under the tab strip: one frame at a time, or why there is none.
class FrameHost : public QStackedWidget {
    Q_OBJECT

public:
    /// Given its parent, it is styled where it stays.
    explicit FrameHost(QWidget* parent = nullptr);

    /// Replaces the frame and starts its load. The old one slides away from the side on which the new tab lies.
    void criaFrameInfProcesso(const records::AbaDoCaso& aba, int position);

    /// These discard the frame.
    void clear();
    void showNoCase();

private:
    void discardFrame();

    ui::StatePane* m_state;
    ui::StatePane* m_page = nullptr; ///< Holds the frame, or the refusal of its tab.
    records::CaseFrame* m_frame = nullptr;
    int m_position = 0;
};

} // namespace quorvan::cases
