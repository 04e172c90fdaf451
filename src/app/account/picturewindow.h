#pragma once

#include "shared/loader.h"
#include "ui/window.h"

class QToolButton;

namespace quorvan::ui {
class CommandBar;
}

namespace quorvan::app {

class CropView;
class RoundPicture;

/// The stamp of the user's row once a picture is up: the session's, since closing the window does not stop it.
class PictureStamp : public QObject {
    Q_OBJECT

public:
    Loader gravacao;
};

/// Opens, crops and saves the logged-on user's picture. Nothing changes anywhere before "Salvar", which uploads the
/// picture, then stamps the user's row, then replaces the local copy; closing the window does not stop that.
class TFrmImgUSer : public ui::Window {
    Q_OBJECT

public:
    TFrmImgUSer();

private:
    void abrir();
    void load(const QString& path);
    void recortar();
    void salvar();
    void showPicture(const QImage& picture);

    CropView* m_view;
    RoundPicture* m_preview;
    ui::CommandBar* m_commands;
    QToolButton* m_salvar; ///< Enabled while the view holds a picture.
};

} // namespace quorvan::app
