/*
 * Shows the installed printers in a modal list and makes the confirmed one current for later
 * prints. The chooser reaches the main window through a hook, which has to be registered before
 * the command can use it.
 */
#include "printing/windows/frmImpStamp.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "core/engine/MdDiz.h"
#include "core/windows/principale/MdComandi.h"
#include "core/windows/principale/Principale.h"
#include "platform/forms/Modal.h"
#include "printing/windows/MdStampanti.h"

using namespace morvo;

void ImpostaStampante(QWidget* parent) {
  QDialog dlg(parent);
  dlg.setObjectName(QStringLiteral("frmImpStamp"));
  dlg.setWindowTitle(QStringLiteral("Morvo"));
  auto* v = new QVBoxLayout(&dlg);
  v->addWidget(new QLabel(DizionMsg(9907), &dlg));
  auto* list = new QListWidget(&dlg);
  list->setObjectName(QStringLiteral("List1"));
  v->addWidget(list);
  // The device names stay as the settings store them; our PDF printer is shown by
  // what it is.
  for (const QString& name : StampantiInstallate()) {
    auto* item = new QListWidgetItem(NomeStampante(name), list);
    // The shown name may be a translated one, so the device name travels with the item; SetDevice
    // needs that one.
    item->setData(Qt::UserRole, name);
    if (name == Printer().DeviceName()) list->setCurrentItem(item);
  }
  // When the current printer is not installed, the first entry is preselected. An empty list has
  // no current item, and then OK changes nothing.
  if (!list->currentItem() && list->count() > 0) list->setCurrentRow(0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
  v->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dlg, &QDialog::accept);
  dlg.resize(420, 260);
  if (ShowModal(&dlg) != QDialog::Accepted || !list->currentItem()) return;
  Printer().SetDevice(list->currentItem()->data(Qt::UserRole).toString());
}

void RegistraImpostaStampante() {
  // The main window is looked up when the command runs, not at registration.
  ImpostaStampanteHook = [] { ImpostaStampante(FinestraPrincipale()); };
}
