/*
 * Asks for one of four options and a required date. The controls are built before Prepara so that
 * it can reach them. Costruisci only checks the date and leaves the condition text empty, so an
 * empty string is what Consegna receives.
 */
#include "lookup/windows/dialogs/frmEvas.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "core/engine/MdDiz.h"
#include "core/windows/MdCaselle.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

frmEvas::frmEvas(QWidget* parent) : DialogoCondizioni(QStringLiteral("frmEvas"), parent) {
  auto* lay = new QVBoxLayout(this);
  ActiveBarPrc = BarraStrumenti(lay, QStringLiteral("ActiveBarPrc"), QStringLiteral("Conferma"));
  auto* g = new QGridLayout;
  lay->addLayout(g);
  Opt1 = new QRadioButton(this);
  Opt1->setObjectName(QStringLiteral("Opt1"));
  Opt2 = new QRadioButton(this);
  Opt2->setObjectName(QStringLiteral("Opt2"));
  Opt3 = new QRadioButton(this);
  Opt3->setObjectName(QStringLiteral("Opt3"));
  Opt4 = new QRadioButton(this);
  Opt4->setObjectName(QStringLiteral("Opt4"));
  Opt1->setChecked(true);
  int row = 0;
  // Radio buttons with the same parent exclude one another without a group. They fill rows 0 to 3,
  // and the date goes in row 4.
  for (QRadioButton* o : {Opt1, Opt2, Opt3, Opt4}) g->addWidget(o, row++, 0, 1, 2);
  MaskEdBox16 = NuovaData("MaskEdBox16");
  Riga(g, row++, "Label16", QStringLiteral("Data"), {MaskEdBox16});
  Prepara(QString());
  Pictures(*ActiveBarPrc, {QStringLiteral("Conferma,Run"), QStringLiteral("Uscita,Exit")}, 0);
}

// The date box is in no CoppiaDate pair, so leaving it checks nothing and the date is verified
// only here.
bool frmEvas::Costruisci(QString&) {
  if (Data().isEmpty()) {
    MsgBox(DizionMsg(509), vbInformation, QStringLiteral("Morvo"));
    MaskEdBox16->setFocus();
    return false;
  }
  if (!VrfData(*MaskEdBox16, false, 0, 0)) return false;
  return true;
}
