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
    memo->setAccessibleName(caption);
    return captioned(caption, panel(row({{memo, 1}, column({tidy, stretch})}, 4)));
}

} // namespace quorvan::ui
