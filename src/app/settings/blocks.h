#pragma once

#include "shared/connectionsettings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quorvan::app {

/// A card of the settings window, whose fields are enabled while its switch is on.
class SettingsBlock : public QWidget {
    Q_OBJECT

public:
    SettingsBlock(const QString& toggleName, const QString& title);

    void setFields(QLayout* fields);
    bool isOn() const;
    void setOn(bool on);

private:
    QCheckBox* m_toggle;
    QWidget* m_fields;
};

/// Where the settings keep the firewall, or the proxy.
struct GatewayMembers {
    bool ConnectionSettings::*on;
    std::optional<bool> ConnectionSettings::*autoDetect;
    QString ConnectionSettings::*kind;
    QString ConnectionSettings::*host;
    QString ConnectionSettings::*port;
    QString ConnectionSettings::*user;
    QString ConnectionSettings::*password;
};

extern const GatewayMembers firewallMembers;
extern const GatewayMembers proxyMembers;

/// The block of the firewall or of the proxy.
class GatewayBlock : public SettingsBlock {
    Q_OBJECT

public:
    /// What the two call differently.
    struct Field {
        QString name;
        QString caption;
    };

    struct Description {
        QString title;
        QString toggleName;
        GatewayMembers members;
        Field kind;
        QString kindHint;
        QStringList kinds;
        Field host;
        Field user;
    };

    explicit GatewayBlock(const Description& description);

    void load(const ConnectionSettings& settings);
    void store(ConnectionSettings& settings) const;

private:
    GatewayMembers m_members;
    QComboBox* m_autoDetect;
    QComboBox* m_kind;
    QLineEdit* m_host;
    QLineEdit* m_port;
    QLineEdit* m_user;
    QLineEdit* m_password;
};

} // namespace quorvan::app
