#pragma once

class QComboBox;
class QString;

namespace quorvan::ui {

/// A drop-down list that leaves the wheel to its form, so that scrolling changes no choice.
QComboBox* dropDown(const QString& objectName);

} // namespace quorvan::ui
