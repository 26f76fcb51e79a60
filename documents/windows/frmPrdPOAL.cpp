/*
 * Shows and edits the customizable fields of a document header: three texts, three numbers, six
 * check boxes and, in one mode, a product block. VisPrdPOAL drives it: it checks that the header
 * stands on a row, reads the captions from a file, binds each control to a field of the same
 * recordset the caller uses and shows the window modally. A field is checked and recorded by
 * Lascia when it is left, a check box as soon as it is clicked. Leaving the window runs Lascia
 * once more on the field that has the focus.
 */
#include "documents/windows/frmPrdPOAL.h"

#include <QGridLayout>
#include <QPointer>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdErr.h"
#include "documents/engine/MdSatellitiDoc.h"
#include "documents/windows/SatellitiDocumento.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"

using namespace morvo;

// Lays out the fixed controls with "." as a placeholder caption; the real ones arrive later
// through Didascalie. No control is bound to a field here, since that depends on the header
// VisPrdPOAL receives.
frmPrdPOAL::frmPrdPOAL(QWidget* parent)
    : SatelliteDocumento(parent, QStringLiteral("frmPrdPOAL"), QStringLiteral("Altro ... (campi personalizzabili)")) {
  ActiveBar31 = Barra(QStringLiteral("ActiveBar31"), {{0, "Stampa"}, {1, "Uscita", nullptr, "Uscita (Esc)"}});
  auto* page = new QWidget(this);
  Cornice()->addWidget(page, 1);
  auto* g = new QGridLayout(page);
  QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6};
  MaskEdBox** boxes[] = {&MaskEdBox1, &MaskEdBox2, &MaskEdBox3, &MaskEdBox4, &MaskEdBox5, &MaskEdBox6};
  // Rows 0 to 5 pair a label with a box: the first three boxes take text, the last three take
  // numbers with a display format. Lascia checks those three as numbers, so the split has to agree
  // with it.
  for (int i = 0; i < 6; ++i) {
    *labels[i] = Etichetta(page, QByteArray("Label").append(QByteArray::number(i + 1)).constData(), QStringLiteral("."));
    const QString name = QStringLiteral("MaskEdBox%1").arg(i + 1);
    *boxes[i] = i < 3 ? ::Casella(page, name) : CasellaNumero(page, name, 15, QStringLiteral("#,###.#0"));
    g->addWidget(*labels[i], i, 0);
    g->addWidget(*boxes[i], i, 1, 1, 3);
    Campo(*boxes[i]);
  }
  CheckBox** checks[] = {&Check7, &Check8, &Check9, &Check10, &Check11, &Check12};
  // The boxes fill rows 6 to 8 two by two: i = 0 goes to row 6, column 0, i = 1 to row 6, column
  // 2, and i = 5 to row 8, column 2. The product block therefore starts at row 9.
  for (int i = 0; i < 6; ++i) {
    *checks[i] = new CheckBox(QStringLiteral("."), page, QStringLiteral("Check%1").arg(i + 7));
    g->addWidget(*checks[i], 6 + i / 2, i % 2 * 2, 1, 2);
    // A check box is recorded at the click and not when it is left, so it is not passed to Campo.
    // The pointer is captured by value because the loop moves on.
    connect(*checks[i], &QCheckBox::clicked, this, [this, c = *checks[i]] {
      RegistraCampo(DatMov(), c);
      Segna();
    });
  }
  Label253 = Etichetta(page, "Label253", QStringLiteral("Codice Prodotto .......... Sigla"));
  MaskEdBox250 = ::Casella(page, QStringLiteral("MaskEdBox250"));
  MaskEdBox251 = ::Casella(page, QStringLiteral("MaskEdBox251"), Lettere(15));
  Label254 = Etichetta(page, "Label254", QStringLiteral("Descrizione"));
  MaskEdBox252 = ::Casella(page, QStringLiteral("MaskEdBox252"));
  Label255 = Etichetta(page, "Label255", QStringLiteral("Quantità"));
  MaskEdBox253 = ::Casella(page, QStringLiteral("MaskEdBox253"), QStringLiteral("########"));
  g->addWidget(Label253, 9, 0);
  g->addWidget(MaskEdBox250, 9, 1);
  g->addWidget(MaskEdBox251, 9, 2);
  g->addWidget(Label254, 10, 0);
  g->addWidget(MaskEdBox252, 10, 1, 1, 3);
  g->addWidget(Label255, 11, 0);
  g->addWidget(MaskEdBox253, 11, 1);
  for (MaskEdBox* m : {MaskEdBox250, MaskEdBox251, MaskEdBox252, MaskEdBox253}) Campo(m);
}

// Line j of the list belongs to the control numbered j: 1 to 6 are labels, 7 to 12 check boxes.
// Numbers with no control are skipped, and with a shorter list the remaining controls keep their
// ".".
void frmPrdPOAL::Didascalie(const QStringList& righe) {
  for (int j = 1; j <= righe.size(); ++j) {
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label%1").arg(j))) l->setText(righe[j - 1]);
    // Check boxes start at 7, so lower numbers need no second search.
    if (j > 6)
      if (auto* c = findChild<CheckBox*>(QStringLiteral("Check%1").arg(j))) c->setText(righe[j - 1]);
  }
}

// Runs when a field is left and before the window closes. False means the value was refused and
// the focus put back, and the caller must then stay where it is.
bool frmPrdPOAL::Lascia(QWidget* field) {
  auto* m = qobject_cast<MaskEdBox*>(field);
  db::Recordset* h = Testa();
  // Only a number box that was really changed is verified, and only while there is a header to
  // compare with; VrfNum receives the value the header holds now.
  if (m && h && (m == MaskEdBox4 || m == MaskEdBox5 || m == MaskEdBox6 || m == MaskEdBox253) && m->DataChanged()) {
    if (VrfNum(*m, h->Value(m->DataField())) != 0) {
      m->setFocus();
      return false;
    }
  }
  // Whether the field changed is read before it is recorded, and only a real change marks the
  // document. The cast is a dynamic one because the bound side of a control is a separate base
  // class, not a widget.
  if (auto* b = dynamic_cast<BoundControl*>(field); b && b->DataChanged()) Segna();
  RegistraCampo(DatMov(), field);
  return true;
}

// Only the exit is handled here; any other tool goes on to the base class.
void frmPrdPOAL::ToolClick(Tool* tool) {
  if (tool->Name() == QLatin1String("Uscita")) {
    Esci();
    return;
  }
  SatelliteDocumento::ToolClick(tool);
}

void frmPrdPOAL::Esci() {
  // "Uscita" and Esc end the window (after the field being edited is checked).
  if (QWidget* f = focusWidget(); f && isAncestorOf(f) && !Lascia(f)) return;
  SetMousePointer(vbDefault);
  done(QDialog::Accepted);
}

// Prepares the given window, shows it and closes it at the end. It does not open without a current
// header row or when the captions cannot be read, and a message says so in both cases.
void VisPrdPOAL(frmPrdPOAL* frm, int modo, DataControl* testa, bool modificabile) {
  // Guarded, so the closing call at the end gets null if the window has been destroyed meanwhile.
  QPointer<frmPrdPOAL> form = frm;
  ErrSection s(QStringLiteral("Sect. VisPrdPOAL()"));
  s.run([&] {
    SetMousePointer(vbHourglass);
    const auto rs = testa ? testa->Recordset() : nullptr;
    if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) {
      MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
      return 0;
    }
    const QString path = PercorsoQuoteOrder(ContestoDaGlobali());
    bool ok = false;
    const QStringList captions = DidascalieQuoteOrder(sys::LocalPath(path), ok);
    if (!ok) {
      MsgBox(DizionMsg(32) + QStringLiteral("\n\n[") + path + QLatin1Char(']'), vbInformation, QStringLiteral("Morvo"));
      return 0;
    }
    frm->setWindowTitle(DizionMsg(1437));
    DataControl* dm = frm->DatMov();
    // Binds a control to a header field. If the header has no such field, the control gets an
    // empty name and is disabled, so document types with fewer fields can use the same window. A
    // read-only document disables it as well.
    const auto lega = [&](BoundControl* c, const char* f) {
      const QString field = rs->HasField(QLatin1String(f)) ? QLatin1String(f) : QString();
      c->SetDataSource(dm, field);
      dynamic_cast<QWidget*>(c)->setEnabled(!field.isEmpty() && modificabile);
    };
    lega(frm->MaskEdBox1, "TST1");
    lega(frm->MaskEdBox2, "TST2");
    lega(frm->MaskEdBox3, "TST3");
    lega(frm->MaskEdBox4, "NUM1");
    lega(frm->MaskEdBox5, "NUM2");
    lega(frm->MaskEdBox6, "NUM3");
    lega(frm->Check7, "SN1");
    lega(frm->Check8, "SN2");
    lega(frm->Check9, "SN3");
    lega(frm->Check10, "SN4");
    lega(frm->Check11, "SN5");
    lega(frm->Check12, "SN6");
    // The product block starts disabled; only mode 1 binds it to its fields and, if changes are
    // allowed, enables it again.
    for (MaskEdBox* m : {frm->MaskEdBox250, frm->MaskEdBox251, frm->MaskEdBox252, frm->MaskEdBox253}) m->setEnabled(false);
    for (QLabel* l : {frm->Label253, frm->Label254, frm->Label255}) l->setEnabled(false);
    if (modo == 1) {
      lega(frm->MaskEdBox250, "CODPROD");
      lega(frm->MaskEdBox251, "SIGLA");
      lega(frm->MaskEdBox252, "DESPROD");
      lega(frm->MaskEdBox253, "QTAPROD");
      for (QLabel* l : {frm->Label253, frm->Label254, frm->Label255}) l->setEnabled(modificabile);
    }
    // The header's own recordset is shared, not copied, so edits here act on the row the caller is
    // on. It is set once the controls have their fields.
    dm->SetRecordset(rs);
    frm->Traduci();
    // Comes after Traduci so that the captions read from the file are the ones that remain.
    frm->Didascalie(captions);
    frm->Figure({"Stampa,Print", "Uscita,Exit"});
    frm->MostraModale();
    return 0;
  });
  // Outside the section, so it also runs after the early returns above.
  ChiudiSatellite(form, nullptr);
}
