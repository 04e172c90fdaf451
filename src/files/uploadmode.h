#pragma once

#include "files/inbox.h"
#include "ui/window.h"

class QRadioButton;

namespace quorvan::files {

/// Asks who may see the documents that are about to enter an inbox, and how to name them. Closing it answers nothing.
///
///     ui::fresh<TFrmModoUploadUser>(Reply<const ModoUpload&>{this, [...](const ModoUpload& modo) { ... }})
///         ->showCentred(this);
class TFrmModoUploadUser : public ui::Window {
    Q_OBJECT

public:
    explicit TFrmModoUploadUser(Reply<const ModoUpload&> confirmado);

private:
    QWidget* createNaming();
    QWidget* createVisibility();
    void confirma();

    Reply<const ModoUpload&> m_confirmado;
    int m_codUser;
    QRadioButton* m_unico;
    QRadioButton* m_particular;
};

} // namespace quorvan::files
