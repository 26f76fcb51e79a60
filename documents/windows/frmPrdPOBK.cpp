/*
 * Builds the bank details dialog over the header record its caller already holds, and binds its
 * boxes to different columns according to the kind of document or party. VisPrdPOBK drives it: it
 * binds the boxes, opens DatBanc, hands the caller's recordset to DatMov, looks up the collection
 * bank's name and shows the dialog modally. The pickers work on that same record, after which
 * Rileggi refreshes the boxes and Segna marks the dialog as edited. Once it closes, VisPrdPOBK
 * passes the mark on to the calling dialog.
 */
#include "documents/windows/frmPrdPOBK.h"

#include <QApplication>
#include <QGridLayout>
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "documents/engine/MdSatellitiDoc.h"
#include "documents/windows/SatellitiDocumento.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "parties/engine/RigaCF.h"
#include "parties/windows/frmBanche.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

frmPrdPOBK::frmPrdPOBK(QWidget* parent) : SatelliteDocumento(parent, QStringLiteral("frmPrdPOBK"), QStringLiteral("Dati Bancari")) {
  ActiveBar31 = Barra(QStringLiteral("ActiveBar31"), {{0, "Stampa"}, {1, "Uscita", nullptr, "Uscita (Esc)"}});
  DatBanc = new DataControl(this, QStringLiteral("DatBanc"));
  DatBanc->hide();
  auto* page = new QWidget(this);
  Cornice()->addWidget(page, 1);
  auto* g = new QGridLayout(page);
  g->addWidget(Etichetta(page, "Label1", QStringLiteral("Banca appoggio")), 0, 0);
  MaskEdBox16 = ::Casella(page, QStringLiteral("MaskEdBox16"));
  Command16 = Pulsante(page, "Command16", QStringLiteral("..."));
  g->addWidget(MaskEdBox16, 0, 1, 1, 3);
  g->addWidget(Command16, 0, 4);
  Label9 = Etichetta(page, "Label9", QStringLiteral("ABI           CAB           CIN"));
  MaskEdBox9 = ::Casella(page, QStringLiteral("MaskEdBox9"), QStringLiteral("#####"));
  MaskEdBox21 = ::Casella(page, QStringLiteral("MaskEdBox21"), QStringLiteral("#####"));
  MaskEdBox54 = ::Casella(page, QStringLiteral("MaskEdBox54"), Lettere(1));
  g->addWidget(Label9, 1, 0);
  g->addWidget(MaskEdBox9, 1, 1);
  g->addWidget(MaskEdBox21, 1, 2);
  g->addWidget(MaskEdBox54, 1, 3);
  g->addWidget(Etichetta(page, "Label2", QStringLiteral("C/C")), 2, 0);
  MaskEdBox10 = ::Casella(page, QStringLiteral("MaskEdBox10"), Lettere(20));
  g->addWidget(MaskEdBox10, 2, 1, 1, 3);
  g->addWidget(Etichetta(page, "Label3", QStringLiteral("IBAN")), 3, 0);
  MaskEdBox15 = ::Casella(page, QStringLiteral("MaskEdBox15"), Lettere(27));
  g->addWidget(MaskEdBox15, 3, 1, 1, 3);
  g->addWidget(Etichetta(page, "Label4", QStringLiteral("BIC (SWIFT)")), 4, 0);
  MaskEdBox18 = ::Casella(page, QStringLiteral("MaskEdBox18"), Lettere(11));
  g->addWidget(MaskEdBox18, 4, 1, 1, 2);
  g->addWidget(Etichetta(page, "Label5", QStringLiteral("Banca d'incasso")), 5, 0);
  Text4 = new TextBox(page, QStringLiteral("Text4"));
  Text4->setReadOnly(true);
  Text22 = new TextBox(page, QStringLiteral("Text22"));
  Text22->setReadOnly(true);
  Command7 = Pulsante(page, "Command7", QStringLiteral("..."));
  g->addWidget(Text4, 5, 1);
  g->addWidget(Text22, 5, 2, 1, 2);
  g->addWidget(Command7, 5, 4);
  // The boxes start disabled, and VisPrdPOBK enables those it binds. For a document header it
  // leaves CIN, account, IBAN and BIC unbound, so they stay disabled.
  for (MaskEdBox* m : {MaskEdBox16, MaskEdBox9, MaskEdBox21, MaskEdBox54, MaskEdBox10, MaskEdBox15, MaskEdBox18}) {
    m->setEnabled(false);
    Campo(m);
  }
  connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

// Takes the number from the Text4 box, not from the record, so Text4 must already show the current
// BANCAINC. The name is cleared first: an empty or zero number, a failed query, an unknown bank or
// a null NOMINATIVO then leaves it blank instead of showing the previous bank's name.
void frmPrdPOBK::ElabBancInc() {
  ErrSection s(QStringLiteral("Sect. ElabBancInc()"));
  s.run([&] {
    Text22->clear();
    const long n = Text4->text().trimmed().toLong();
    if (n == 0) return 0;
    const CondizioneSql q = NomeBancaSatellite(n);
    QString sql = q.sql, order;
    if (QueryDB2(DatBanc, QString(), sql, order, q.params) != 0) return 0;
    const auto& rs = DatBanc->Recordset();
    if (rs && rs->IsOpen() && !rs->Eof() && !rs->Value(QStringLiteral("NOMINATIVO")).isNull())
      Text22->setText(rs->Value(QStringLiteral("NOMINATIVO")).toString().trimmed());
    return 0;
  });
}

void frmPrdPOBK::Command16_Click() {
  db::Recordset* h = Testa();
  if (!h) return;
  frmBanche bank(this);
  // The picker is told its columns through the boxes' bindings: VAR1, VAR2 and VAR22 for kinds 50
  // and 51, VAR1, ABI and CAB for a document. A change to the bindings in VisPrdPOBK therefore
  // changes what is passed here.
  SeekBanche(&bank, Tipo() == 50 || Tipo() == 51 ? QStringLiteral("3") : QStringLiteral("1"), MaskEdBox16->text().trimmed(), *h,
             MaskEdBox16->DataField(), MaskEdBox9->DataField(), MaskEdBox21->DataField());
  Rileggi();
  Segna();
}

// Compares BANCAINC before and after the picker to tell a choice from a cancel. From 12 to 15 is a
// choice: no question, and the dialog is marked. 12 left at 12 asks whether to remove the bank,
// and Yes writes 0, as text if the column held text or null. 0 left at 0 asks nothing and marks
// nothing.
void frmPrdPOBK::Command7_Click() {
  db::Recordset* h = Testa();
  if (!h) return;
  const QVariant before = h->Value(QStringLiteral("BANCAINC"));
  SeekBanche1(this, DatMov());
  const QVariant after = h->Value(QStringLiteral("BANCAINC"));
  // Nothing chosen over a bank already set: asked whether it goes.
  if (Testo(after).trimmed() == Testo(before).trimmed() && Testo(after).trimmed().toLong() > 0 &&
      MsgBox(DizionMsg(230), vbYesNo | vbQuestion, QStringLiteral("Morvo")) == vbYes)
    h->SetValue(QStringLiteral("BANCAINC"), before.typeId() == QMetaType::QString || before.isNull() ? QVariant(QStringLiteral("0")) : QVariant(0));
  if (Testo(h->Value(QStringLiteral("BANCAINC"))) != Testo(before)) Segna();
  // Text4 has to show the new number before ElabBancInc reads it, so the refresh comes first.
  Rileggi();
  ElabBancInc();
  VisErr(MorvoError::none());
}

bool frmPrdPOBK::Lascia(QWidget* field) {
  // The changed flag is read before RegistraCampo gets the field. A field that is not a bound
  // control gives a null cast and does not mark the dialog.
  if (auto* b = dynamic_cast<BoundControl*>(field); b && b->DataChanged()) Segna();
  RegistraCampo(DatMov(), field);
  return true;
}

void VisPrdPOBK(frmPrdPOBK* frm, QWidget* chiamante, int tipo, std::shared_ptr<db::Recordset> testa, bool modificabile) {
  // Turns null if the dialog is destroyed while its events are being handled; the code after the
  // modal loop tests it before touching the dialog.
  QPointer<frmPrdPOBK> form = frm;
  ErrSection s(QStringLiteral("Sect. VisPrdPOBK()"));
  s.run([&] {
    SetMousePointer(vbHourglass);
    // The boxes need a current record to show. This return leaves only the lambda, so
    // ChiudiSatellite at the end still receives the dialog.
    if (!testa || !testa->IsOpen() || testa->Eof() || testa->Bof()) {
      MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
      return 0;
    }
    frm->setWindowTitle(DizionMsg(1125));
    DataControl* dm = frm->DatMov();
    const bool master = tipo == 50 || tipo == 51;
    const bool none = tipo == 22 || tipo == 60;
    // Binds a box to a column if the header has it; otherwise the box is bound to nothing and
    // disabled. An empty name gives the same result, which is how kinds 22 and 60 switch
    // MaskEdBox16 off.
    const auto lega = [&](BoundControl* c, const QString& f) {
      c->SetDataSource(dm, testa->HasField(f) ? f : QString());
      dynamic_cast<QWidget*>(c)->setEnabled(!c->DataField().isEmpty() && modificabile);
    };
    lega(frm->MaskEdBox16, none ? QString() : QStringLiteral("VAR1"));
    lega(frm->Text4, QStringLiteral("BANCAINC"));
    // Undoes the disabling lega may have done, so the number stays readable; the constructor made
    // Text4 read-only, so it still cannot be typed over.
    frm->Text4->setEnabled(true);
    frm->Command16->setEnabled(modificabile && !none);
    frm->Command7->setEnabled(modificabile && !none);
    if (master) {
      lega(frm->MaskEdBox9, QStringLiteral("VAR2"));
      lega(frm->MaskEdBox21, QStringLiteral("VAR22"));
      lega(frm->MaskEdBox10, QStringLiteral("VAR3"));
      lega(frm->MaskEdBox54, QStringLiteral("CIN"));
      lega(frm->MaskEdBox15, QStringLiteral("VAR4"));
      lega(frm->MaskEdBox18, QStringLiteral("BIC"));
    } else if (!none) {
      lega(frm->MaskEdBox9, QStringLiteral("ABI"));
      lega(frm->MaskEdBox21, QStringLiteral("CAB"));
    }
    // With CnfAreaSepa at 0 or 1 the ABI, CAB and CIN boxes disappear; at 0 MaskEdBox15 also drops
    // from Lettere(27) to Lettere(9) and is fixed at 1635 / 15 = 109 pixels.
    if (CodIso == QLatin1String("US")) {
      if (CnfAreaSepa < 2)
        for (QWidget* w : QList<QWidget*>{frm->Label9, frm->MaskEdBox9, frm->MaskEdBox21, frm->MaskEdBox54}) w->hide();
      if (CnfAreaSepa == 0) {
        Maschera(frm->MaskEdBox15, Lettere(9));
        frm->MaskEdBox15->setFixedWidth(1635 / 15);
      }
    }
    frm->vrf->setText(QString::number(tipo));
    CondizioneSql q = NienteDi(QStringLiteral("RIFBANCA"), QStringLiteral("tbBanche"));
    QString path = Catalogo::XImpostaz().percorso();
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(frm, frm->DatBanc, path, q.sql, cn, rs, q.params) != 0 || !form) return 0;
    // This is the caller's own recordset, not a second query, so edits land in the record the
    // caller is showing. It must be set before ElabBancInc, which depends on the number in Text4.
    dm->SetRecordset(testa);
    QApplication::processEvents();
    frm->ElabBancInc();
    frm->Traduci();
    frm->Figure({"Stampa,Print", "Uscita,Exit"});
    frm->MostraModale();
    return 0;
  });
  // The bank data's edits are the accounting data's too.
  if (form && form->Segnata())
    if (auto* dc = dynamic_cast<SatelliteDocumento*>(chiamante)) dc->Segna();
  ChiudiSatellite(form, chiamante);
}
