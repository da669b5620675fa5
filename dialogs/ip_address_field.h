#pragma once

#include <QFrame>
#include <QLineEdit>
#include <array>
#include <optional>

#include "catalogue/host_list.h"

namespace xrv::gui {

// An IPv4 address as four fields of 0..255 between dots. Three digits or a typed dot move on
// to the next field.
class IpAddressField : public QFrame {
    Q_OBJECT
  public:
    explicit IpAddressField(QWidget* parent = nullptr);

    // None while a field is empty.
    std::optional<HostAddress> address() const;
    void setAddress(const HostAddress& address);
    QLineEdit* octetField(int octet) const { return fields_[static_cast<std::size_t>(octet)]; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void focusField(int octet);

    std::array<QLineEdit*, 4> fields_{};
};

}  // namespace xrv::gui
