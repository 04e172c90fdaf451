#include "ui/inputs/memo.h"

#include "shared/text.h"
#include "ui/textwrap.h"
#include "ui/widgets.h"

namespace quorvan::ui {

QPlainTextEdit* memo(const QString& objectName, int minimumHeight)
{
    auto* memo = named<QPlainTextEdit>(objectName);
    wrapUnbrokenRunsAnywhere(memo->document());
    memo->setTabChangesFocus(true);
    memo->setMinimumHeight(minimumHeight);
    memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    return memo;
}

QWidget* captionedWithTidy(const QString& caption, QPlainTextEdit* memo)
{
    QToolButton* tidy = iconButton("ImgArrumaMemo", "tidy", "Remover quebras de linha e espaços duplos.");
    QObject::connect(tidy, &QToolButton::clicked, memo,
                     [memo] { memo->setPlainText(arrumaDescricao(memo->toPlainText())); });
    // Made inside the caption's panel once that is placed, so that neither is styled twice.
    return captioned(caption, memo, tidy);
}

} // namespace quorvan::ui
