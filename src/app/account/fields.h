#pragma once

#include <QString>

class QLineEdit;

namespace quorvan::ui {
class PasswordEdit;
}

/// How the inputs of the account and password panels behave. Each is named by its placeholder.
namespace quorvan::app {

/// Makes it collapse runs of blanks as they are typed, and trim its text when it is left. With `keys`, only digits
/// and those characters can be typed; a paste then replaces the whole text, unchecked, and a copy takes all of it.
void makeTextField(QLineEdit* edit, const QString& placeholder, const QString& keys = {});

QLineEdit* textField(const QString& objectName, const QString& placeholder, const QString& keys = {});

/// Edited as bare digits, and punctuated as a CPF or a CNPJ when it is left.
QLineEdit* cpfField(const QString& objectName);

QString semPontuacao(QString cpf);

/// Like the logon's, it drops leading blanks and keeps all others.
ui::PasswordEdit* passwordField(const QString& objectName, const QString& placeholder);

} // namespace quorvan::app
