#pragma once

#include "ui/buttonedit.h"

namespace quorvan::ui {

/// A masked input whose button reveals the text and hides it again.
class PasswordEdit : public ButtonEdit {
    Q_OBJECT

public:
    explicit PasswordEdit(const QString& objectName, const QString& placeholder = {});

    void setRevealed(bool revealed);
};

/// Drops the blanks that are typed or pasted at the start of the input.
void dropLeadingBlanks(QLineEdit* edit);

} // namespace quorvan::ui
