#pragma once

#include <QWidget>

namespace quorvan::fieldform {

struct Step {
    int number = 0;
    QString name;
};

/// The steps of a wizard across the top of its form: green behind the current one, grey ahead of it.
class StepHeader : public QWidget {
    Q_OBJECT

public:
    StepHeader();

    /// Only the steps 1 to 5 have a place.
    void arrumaStep(const QList<Step>& steps);
    void setCurrent(int step);
    int current() const { return m_current; }

signals:
    /// Never for a step after the current one.
    void clicked(int step);

private:
    int m_current = 0;
};

} // namespace quorvan::fieldform
