/*
 * Builds the accounting data dialog of a document header or party master and applies its rules for
 * VAT, currency, counter-account, cause and amounts. VisPrdPODC binds the controls by kind, opens
 * the lookup lists, hands over the caller's header and row recordsets and runs the dialog modally.
 * While it is open, Lascia checks typed fields as they are left, whereas the handlers set up by
 * collega deal with check boxes, combos and pickers. Both write to the shared header and call
 * Segna, and after closing VisPrdPODC uses that mark to tell the caller that something changed.
 */
#include "documents/windows/frmPrdPODC/frmPrdPODC.h"

#include <QGridLayout>
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "documents/engine/MdSatellitiDoc.h"
#include "documents/windows/SatellitiDocumento.h"
#include "documents/windows/frmPrdPOBK.h"
#include "lookup/windows/pickers/MdSeekConti.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "parties/engine/RigaCF.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
// Tells whether k is in the list; the rules by kind in VisPrdPODC are written with it.
bool tra(int k, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), k) != l.end(); }
}  // namespace

frmPrdPODC::frmPrdPODC(QWidget* parent) : SatelliteDocumento(parent, QStringLiteral("frmPrdPODC"), QStringLiteral("Dati Contabili")) {
  ActiveBar31 = Barra(QStringLiteral("ActiveBar31"), {{0, "Banca", "Banca", "Dati Bancari"}, {1, "Stampa"}, {2, "Uscita", nullptr, "Uscita (Esc)"}});
  DatMovv = new DataControl(this, QStringLiteral("DatMovv"));
  DatAlq = new DataControl(this, QStringLiteral("DatAlq"));
  DatIntra = new DataControl(this, QStringLiteral("DatIntra"));
  DatCaus = new DataControl(this, QStringLiteral("DatCaus"));
  for (DataControl* d : {DatMovv, DatAlq, DatIntra, DatCaus}) d->hide();
  auto* page = new QWidget(this);
  Cornice()->addWidget(page, 1);
  auto* g = new QGridLayout(page);
  // The grid row advances through the r++ in the last widget of a row: DBCombo4 goes on row 0,
  // then Text1 goes on row 0 and moves r to 1. A widget added to a row must come before the one
  // holding the r++.
  int r = 0;
  auto t = [&](const char* n) { return new TextBox(page, QLatin1String(n)); };
  auto c = [&](const char* caption, const char* n) { return new CheckBox(QString::fromUtf8(caption), page, QLatin1String(n)); };
  g->addWidget(Etichetta(page, "Label1", QStringLiteral("Aliquota IVA")), r, 0);
  DBCombo4 = new DataCombo(page, QStringLiteral("DBCombo4"));
  DBCombo4->SetRowSource(DatAlq, QStringLiteral("TIPO"), QStringLiteral("CODICE_IVA"));
  Text1 = t("Text1");
  g->addWidget(DBCombo4, r, 1, 1, 2);
  g->addWidget(Text1, r++, 3);
  g->addWidget(Etichetta(page, "Label2", QStringLiteral("% I.V.A. / % Indetr.")), r, 0);
  Text2 = t("Text2");
  Text3 = t("Text3");
  g->addWidget(Text2, r, 1);
  g->addWidget(Text3, r, 2);
  Check13 = c("Forza Aliquota Doc.ti", "Check13");
  g->addWidget(Check13, r++, 3);
  Check1 = c("Estero", "Check1");
  Check7 = c("CEE", "Check7");
  Check5 = c("Soggetto Ritenuta", "Check5");
  Check4 = c("Gestione Partite", "Check4");
  g->addWidget(Check1, r, 0);
  g->addWidget(Check7, r, 1);
  g->addWidget(Check5, r, 2);
  g->addWidget(Check4, r++, 3);
  Check69 = c("Non Movimenta Magazzino", "Check69");
  Check2 = c("creato da DDT", "Check2");
  Check6 = c(".....", "Check6");
  Check3 = c("Ratei/Risconti", "Check3");
  g->addWidget(Check69, r, 0);
  g->addWidget(Check2, r, 1);
  g->addWidget(Check6, r, 2);
  g->addWidget(Check3, r++, 3);
  Label38 = Etichetta(page, "Label38", QStringLiteral("% Esen. Co.Na.I."));
  MaskEdBox38 = CasellaNumero(page, QStringLiteral("MaskEdBox38"), 6, QStringLiteral("##0.00"));
  g->addWidget(Label38, r, 0);
  g->addWidget(MaskEdBox38, r++, 1);
  g->addWidget(Etichetta(page, "Label3", QStringLiteral("Valuta / Cambio")), r, 0);
  MaskEdBox350 = ::Casella(page, QStringLiteral("MaskEdBox350"));
  MaskEdBox351 = CasellaNumero(page, QStringLiteral("MaskEdBox351"), 16, QStringLiteral("#,###.######0"));
  MaskEdBox351->setToolTip(QStringLiteral("Valore di cambio corrente"));
  Command1 = Pulsante(page, "Command1", QStringLiteral("..."));
  g->addWidget(MaskEdBox350, r, 1);
  g->addWidget(MaskEdBox351, r, 2);
  g->addWidget(Command1, r++, 3);
  g->addWidget(Etichetta(page, "Label4", QStringLiteral("Contropartita")), r, 0);
  MaskEdBox25 = ::Casella(page, QStringLiteral("MaskEdBox25"), QStringLiteral("######"));
  Command2 = Pulsante(page, "Command2", QStringLiteral("..."));
  g->addWidget(MaskEdBox25, r, 1);
  g->addWidget(Command2, r++, 2);
  g->addWidget(Etichetta(page, "Label5", QStringLiteral("Causale Contabile")), r, 0);
  Text5 = t("Text5");
  Text6 = t("Text6");
  Text6->setReadOnly(true);
  Command3 = Pulsante(page, "Command3", QStringLiteral("..."));
  g->addWidget(Text5, r, 1);
  g->addWidget(Text6, r, 2);
  g->addWidget(Command3, r++, 3);
  Label40 = Etichetta(page, "Label40", QStringLiteral("Causale Intra"));
  DBCombo6 = new DataCombo(page, QStringLiteral("DBCombo6"));
  DBCombo6->SetRowSource(DatIntra, QStringLiteral("XXX"), QStringLiteral("CODICE"));
  g->addWidget(Label40, r, 0);
  g->addWidget(DBCombo6, r++, 1, 1, 2);
  Label41 = Etichetta(page, "Label41", QString());
  Frame1 = new QGroupBox(QStringLiteral(" Importi "), page);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* f = new QGridLayout(Frame1);
  // Puts a label and its box in a pair of grid columns, label at col * 2 and box at col * 2 + 1.
  // For col 2 that is columns 4 and 5, the pair the caparra date below is placed in by hand
  // because it needs a date mask.
  auto amount = [&](const char* label, const char* n, int row, int col) {
    f->addWidget(Etichetta(Frame1, (QByteArray("Lbl") + n).constData(), QString::fromUtf8(label)), row, col * 2);
    MaskEdBox* b = CasellaNumero(Frame1, QLatin1String(n), 15, QStringLiteral("#,###.#0"));
    f->addWidget(b, row, col * 2 + 1);
    return b;
  };
  MaskEdBox26 = amount("Bolli", "MaskEdBox26", 0, 0);
  MaskEdBox31 = amount("Incasso", "MaskEdBox31", 0, 1);
  MaskEdBox32 = amount("Varie", "MaskEdBox32", 0, 2);
  MaskEdBox3 = amount("Spedizione", "MaskEdBox3", 1, 0);
  MaskEdBox34 = amount("Imballo", "MaskEdBox34", 1, 1);
  MaskEdBox35 = amount("Acconto", "MaskEdBox35", 1, 2);
  MaskEdBox36 = amount("Abbuono", "MaskEdBox36", 2, 0);
  MaskEdBox4 = amount("Caparra", "MaskEdBox4", 2, 1);
  f->addWidget(Etichetta(Frame1, "LblMaskEdBox5", QStringLiteral("Data Caparra")), 2, 4);
  MaskEdBox5 = ::Casella(Frame1, QStringLiteral("MaskEdBox5"), QStringLiteral("##-##-##"));
  f->addWidget(MaskEdBox5, 2, 5);
  g->addWidget(Frame1, r++, 0, 1, 4);
  g->addWidget(Etichetta(page, "Label6", QStringLiteral("Dichiarazione di Esenzione e data")), r, 0);
  Text24 = t("Text24");
  MaskEdBox1 = ::Casella(page, QStringLiteral("MaskEdBox1"), QStringLiteral("##-##-##"));
  g->addWidget(Text24, r, 1);
  g->addWidget(MaskEdBox1, r++, 2);
  Check8 = c("Escludi Bollo Virtuale", "Check8");
  Check15 = c("Solo 1^ Fatt. mese", "Check15");
  g->addWidget(Check8, r, 0);
  g->addWidget(Check15, r++, 1);
  // Must run after the controls are created, since it finds them among the children. Check boxes
  // and combos are left out because they act on a click, through collega, rather than on being
  // left.
  for (QWidget* w : findChildren<QWidget*>())
    if (dynamic_cast<BoundControl*>(w) && w != vrf && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QComboBox*>(w)) Campo(w);
  collega();
}

// The amounts that Lascia puts through VrfNum. An amount box added to Frame1 but not here would be
// marked and registered without that numeric check.
QList<MaskEdBox*> frmPrdPODC::importi() const {
  return {MaskEdBox26, MaskEdBox31, MaskEdBox32, MaskEdBox3, MaskEdBox34, MaskEdBox35, MaskEdBox36, MaskEdBox4};
}

void frmPrdPODC::collega() {
  connect(DBCombo4, &DataCombo::Click, this, [this](int i) { DBCombo4_Click(i); });
  // MoveRowSourceTo puts DatIntra on the chosen line, and the code is then read from that line, so
  // a failed move must stop here. The changed flag is lowered because the code has already been
  // written to the header.
  connect(DBCombo6, &DataCombo::Click, this, [this](int i) {
    if (!Testa() || !DBCombo6->MoveRowSourceTo(i)) return;
    Testa()->SetValue(QStringLiteral("CODCAUSINT"), DatIntra->Recordset()->Value(QStringLiteral("CODICE")));
    DBCombo6->SetDataChanged(false);
    Segna();
  });
  connect(Command1, &QPushButton::clicked, this, [this] {
    SeekValute(this, vrf->text());
    Rileggi();
    Segna();
  });
  // A picked account does not pass through leaving the box, so the box is flagged as changed and
  // Lascia is called directly. The account then follows the same path as a typed one.
  connect(Command2, &QPushButton::clicked, this, [this] {
    QString filter = QStringLiteral("*"), order;
    SeekPConti(MaskEdBox25, filter, order);
    MaskEdBox25->SetDataChanged(true);
    Lascia(MaskEdBox25);
  });
  // The clicked signal answers the user and is not emitted by setChecked, so merely setting a
  // box's state in code raises none of the messages below.
  for (CheckBox* c : {Check13, Check1, Check7, Check5, Check4, Check69, Check2, Check6, Check8, Check15})
    connect(c, &QCheckBox::clicked, this, [this, c] {
      db::Recordset* h = Testa();
      if (!h) return;
      // The header still holds the old FORZALIQ here because RegistraCampo runs further down. That
      // lets the message appear when the flag goes from off to on, so this test must stay ahead of
      // the registration.
      if (c == Check13 && c->Value() == 1 && !Vero(h->Value(QStringLiteral("FORZALIQ"))))
        MsgBox(DizionMsg(1007) + QStringLiteral("!"), vbInformation, kMorvo);
      // On a party master GESTPART and PREFATTURA exclude each other from this side: switching on
      // Check4 while PREFATTURA is set shows a message and resets PREFATTURA to 0.
      if (c == Check4 && c->Value() == 1 && (Tipo() == 50 || Tipo() == 51) && h->HasField(QStringLiteral("PREFATTURA")) &&
          Vero(h->Value(QStringLiteral("PREFATTURA")))) {
        MsgBox(DizionMsg(157), vbInformation, kMorvo);
        h->SetValue(QStringLiteral("PREFATTURA"), 0);
      }
      RegistraCampo(DatMov(), c);
      // The Intrastat cause belongs to an EU party.
      if (c == Check7) DBCombo6->setEnabled(c->Value() == 1 && c->isEnabled() && !DBCombo6->DataField().isEmpty());
      Segna();
    });
}

// Shows the description of the cause typed in Text5. Text6 is emptied first, so no number, zero, a
// failed query or an unknown cause leaves it blank. It reads the box, so VisPrdPODC calls it after
// the header is attached and Lascia after the number has been settled.
void frmPrdPODC::ElabCausCont() {
  ErrSection s(QStringLiteral("Sect. ElabCausCont()"));
  s.run([&] {
    Text6->clear();
    const long n = Text5->text().trimmed().toLong();
    if (n == 0) return 0;
    const CondizioneSql q = DescrizioneCausaSatellite(n);
    QString sql = q.sql, order;
    if (QueryDB2(DatCaus, QString(), sql, order, q.params) != 0) return 0;
    const auto& rs = DatCaus->Recordset();
    if (rs && rs->IsOpen() && !rs->Eof()) Text6->setText(Testo(rs->Value(QStringLiteral("CAUSALE"))).trimmed());
    return 0;
  });
}

// Copies the chosen rate's code and percentages to the header, then offers to carry them to the
// document's rows. The header change comes first and stands whatever the answer: declining, or an
// error on the rows, leaves the header with the new rate.
void frmPrdPODC::DBCombo4_Click(int index) {
  ErrSection s(QStringLiteral("Sect. DBCombo4_Click()"));
  s.run([&] {
    db::Recordset* h = Testa();
    if (!h || !DBCombo4->MoveRowSourceTo(index)) return 0;
    const auto& a = DatAlq->Recordset();
    const QVariant code = a->Value(QStringLiteral("CODICE_IVA")), perc = a->Value(QStringLiteral("PERC_IVA")),
                   ind = a->Value(QStringLiteral("PERC_IND"));
    h->SetValue(QStringLiteral("ALIQCOD"), code);
    // Not every header has ALIQIVA, so its presence is tested before the rate's TIPO is copied
    // there.
    if (h->HasField(QStringLiteral("ALIQIVA"))) h->SetValue(QStringLiteral("ALIQIVA"), a->Value(QStringLiteral("TIPO")));
    h->SetValue(QStringLiteral("PERC_IVA"), perc);
    h->SetValue(QStringLiteral("PERC_IND"), ind);
    // The values are already in the header, so the combo's pending change is dropped before
    // Rileggi shows the new code and percentages.
    DBCombo4->SetDataChanged(false);
    Rileggi();
    Segna();
    const auto& rows = DatMovv->Recordset();
    // Party masters have no rows to update, and VisPrdPODC gives them no DatMovv recordset. A
    // document without rows also ends here, without the question.
    if (Tipo() == 50 || Tipo() == 51 || !rows || !rows->IsOpen() || rows->RecordCount() == 0) return 0;
    if (MsgBox(DizionMsg(1007) + QStringLiteral("?"), vbYesNo | vbQuestion, kMorvo) != vbYes) return 0;
    // Every row or none: a row another workstation holds stops it, naming the holder.
    Errore e;
    {
      // The guard lives in this inner block so that the hourglass is gone before VisErrore can
      // show a message.
      PointerGuard hourglass(PointerGuard::Hourglass);
      // The rows' own connection is preferred; if they have none in use, one is obtained from the
      // settings according to the rows' database information.
      std::shared_ptr<db::Connection> cn = rows->ConnectionInUse();
      if (!cn) cn = Catalogo::DelleImpostazioni(rows->Info()).connessione();
      AliquotaARighe(*cn, *rows, code, perc, ind, e);
    }
    if (VisErrore(e) != 0) return 0;
    // The rows were updated through AliquotaARighe, so they are read again to show the new rate.
    // This is the caller's recordset, so its position moves to the first row too; the count is
    // tested because an empty set has no first row.
    rows->Requery();
    if (rows->RecordCount() > 0) rows->MoveFirst();
    return 0;
  });
}

// Checks and stores a field as the user leaves it. It returns false, with the focus put back, when
// the value is refused. Each group has its own path: the cause number, numeric boxes, dates, the
// counter-account, then the remaining fields, which go on to RegistraCampo.
bool frmPrdPODC::Lascia(QWidget* field) {
  bool ok = true;
  ErrSection s(QStringLiteral("Sect. Validate()"));
  s.run([&] {
    db::Recordset* h = Testa();
    auto* m = qobject_cast<MaskEdBox*>(field);
    if (!h || !m) {
      if (field == Text5) {
        // A cause number: a whole number the column holds, or nothing; anything else
        // is refused with the old number back.
        if (Text5->DataChanged() && h && !Text5->DataField().isEmpty()) {
          const QString t = Text5->text().trimmed();
          bool number = false;
          // toInt also fails on overflow, so "12a" and "3000000000" are refused like "-3". "0"
          // passes and is stored, but ElabCausCont finds no description for it.
          const int n = t.toInt(&number);
          if (!t.isEmpty() && (!number || n < 0)) {
            MsgBox(DizionMsg(223), vbOKOnly, kMorvo);
            Text5->ShowValue(h->Value(Text5->DataField()));
            ok = false;
            return 0;
          }
          // An emptied box is stored as null rather than 0, which keeps "no cause" distinct from a
          // typed zero.
          const QVariant v = t.isEmpty() ? QVariant() : QVariant(n);
          if (!StessoValore(v, h->Value(Text5->DataField()))) {
            h->SetValue(Text5->DataField(), v);
            Segna();
          }
          // Shows the header's number again, so spellings such as "07" give way to the stored
          // form.
          Text5->ShowValue(h->Value(Text5->DataField()));
        }
        ElabCausCont();
        return 0;
      }
      RegistraCampo(DatMov(), field);
      return 0;
    }
    if (importi().contains(m) || m == MaskEdBox351 || m == MaskEdBox38) {
      if (!m->DataChanged()) return 0;
      // VrfNum receives the header's current value along with the box, and a nonzero result keeps
      // the user in the field. An unchanged box has already left above, so old values are not
      // checked again.
      if (VrfNum(*m, h->Value(m->DataField())) != 0) {
        ok = false;
        return 0;
      }
      Segna();
    } else if (m == MaskEdBox5 || m == MaskEdBox1) {
      // An emptied date skips the check, so a date can be removed.
      if (m->DataChanged() && !m->ClipText().trimmed().isEmpty() && !VrfData(*m, false, 1, 0)) {
        ok = false;
        return 0;
      }
      if (m->DataChanged()) {
        const QString d = m->ClipText().trimmed();
        // Only a full six-character date is stored, without separators: "31-12-24" goes in as
        // "311224". An emptied box writes an empty value. The date is written directly, so the
        // flag is lowered and the branch returns without reaching RegistraCampo.
        h->SetValue(m->DataField(), d.size() == 6 ? d : QString());
        m->SetDataChanged(false);
        Segna();
      }
      return 0;
    } else if (m == MaskEdBox25) {
      if (m->DataChanged() && !m->ClipText().trimmed().isEmpty()) {
        QString filter, order;
        // The typed account is looked up with an empty filter, while the button passes "*". If the
        // box comes back empty no account was settled on, and the user stays in the field.
        SeekPConti(m, filter, order);
        if (m->ClipText().trimmed().isEmpty()) {
          ok = false;
          return 0;
        }
      }
      if (m->DataChanged()) Segna();
    } else if (m->DataChanged()) {
      Segna();
    }
    RegistraCampo(DatMov(), m);
    return 0;
  });
  // ok turns false only for Text5 or a masked box, so field is not null here.
  if (!ok) field->setFocus();
  return ok;
}

// Opens the bank dialog on the same header recordset, so both dialogs edit one record, and
// VisPrdPOBK marks this dialog if the bank data was edited. Whether editing is allowed is taken
// from DBCombo4, which VisPrdPODC enabled or disabled. Other tools go to the base class.
void frmPrdPODC::ToolClick(Tool* tool) {
  if (tool->Name() == QLatin1String("Banca")) {
    auto* bk = new frmPrdPOBK(this);
    const auto& rs = DatMov()->Recordset();
    VisPrdPOBK(bk, this, Tipo(), rs, DBCombo4->isEnabled());
    return;
  }
  SatelliteDocumento::ToolClick(tool);
}

// Prepares the dialog in a fixed order: general enabling, rules by kind, removal of bindings the
// header lacks, lists, recordsets, then display. Later steps override earlier ones, so moving one
// can enable a control that a rule had switched off. A null chiamante is accepted: there are then
// no rows, no tab caption and nobody to notify.
void VisPrdPODC(frmPrdPODC* frm, ChiamanteSatelliti* chiamante, int tipo, std::shared_ptr<db::Recordset> testa, long righe,
                bool& modificabile) {
  QPointer<frmPrdPODC> form = frm;
  QWidget* callerWindow = chiamante ? chiamante->FinestraSatelliti() : nullptr;
  ErrSection s(QStringLiteral("Sect. VisPrdPODC()"));
  s.run([&] {
    SetMousePointer(vbHourglass);
    if (!testa || !testa->IsOpen() || testa->Eof() || testa->Bof()) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return 0;
    }
    const bool ed = modificabile;
    frm->setWindowTitle(DizionMsg(1432));
    frm->vrf->setText(QString::number(tipo));
    DataControl* dm = frm->DatMov();
    const bool master = tipo == 50 || tipo == 51;
    // True for kinds other than 22, 50, 51 and 60. Kind 10, for example, gets the shipping,
    // packing, advance and caparra columns; kind 50 leaves those boxes unbound and disabled.
    const bool documento = !tra(tipo, {22, 50, 51, 60});
    // Binds and enables without asking whether the header has the column; the sweep further down
    // unbinds the missing ones.
    const auto lega = [&](BoundControl* c, const QString& f, bool enabled) {
      c->SetDataSource(dm, f);
      dynamic_cast<QWidget*>(c)->setEnabled(!f.isEmpty() && enabled);
    };
    // Every control follows the caller's editing, but those the rules decide.
    for (QWidget* w : frm->findChildren<QWidget*>())
      if ((dynamic_cast<BoundControl*>(w) || qobject_cast<QPushButton*>(w)) && w != frm->vrf) w->setEnabled(ed);
    const bool noVat = tipo == 22 || tipo == 60;
    lega(frm->DBCombo4, noVat ? QString() : QStringLiteral("ALIQCOD"), ed);
    // Shares ALIQCOD with the combo and is kept disabled, so it shows the code while the combo is
    // where it is chosen.
    lega(frm->Text1, noVat ? QString() : QStringLiteral("ALIQCOD"), false);
    lega(frm->Text2, noVat ? QString() : QStringLiteral("PERC_IVA"), ed);
    lega(frm->Text3, noVat ? QString() : QStringLiteral("PERC_IND"), ed);
    lega(frm->Check13, tipo == 60 ? QString() : QStringLiteral("FORZALIQ"), ed);
    lega(frm->Check1, noVat ? QString() : QStringLiteral("ESTERO"), ed);
    lega(frm->Check7, noVat ? QString() : QStringLiteral("CEE"), ed);
    lega(frm->Check5, noVat ? QString() : QStringLiteral("RITENUTA"), ed);
    lega(frm->Check4, noVat ? QString() : QStringLiteral("GESTPART"), ed);
    lega(frm->Check69, tra(tipo, {5, 22, 50, 51, 3000, 4000}) ? QString() : QStringLiteral("NOMOVMAG"), ed);
    lega(frm->MaskEdBox350, QStringLiteral("VALUTA"), ed);
    lega(frm->MaskEdBox351, QStringLiteral("CAMBIO"), ed);
    lega(frm->MaskEdBox25, tipo == 22 ? QString() : QStringLiteral("PCPART"), ed);
    // The counter-account: freely for these kinds, for the others only on a new
    // document without rows.
    const QString scheda = chiamante ? chiamante->DidascaliaScheda() : QString();
    // Kind 5 may change the account even with rows present. Kind 10 may do so only with righe at 0
    // and the tab caption still equal to TxtScheda followed by "...".
    const bool account = tra(tipo, {5, 6, 7, 50, 51, 3000, 4000}) || (righe == 0 && scheda == TxtScheda + QStringLiteral("..."));
    frm->MaskEdBox25->setEnabled(ed && account && tipo != 22);
    frm->Command2->setEnabled(ed && account && tipo != 22);
    // The cause is typed; its picker is not built (stays disabled).
    lega(frm->Text5, tra(tipo, {2, 5, 6, 7, 8, 12, 13, 4000, 4001}) ? QStringLiteral("NUMCAUS") : QString(), ed);
    frm->Command3->setEnabled(false);
    // The flags of the kind.
    if (tipo == 10 || tipo == 11) lega(frm->Check2, QStringLiteral("FATTRIEP"), ed && UtService);
    else if (tipo == 60) {
      frm->Check2->setText(DizionMsg(1176));
      lega(frm->Check2, QStringLiteral("STAMPATO"), ed);
    } else lega(frm->Check2, QString(), false);
    // Check6 serves several purposes: its caption and column both depend on the kind, such as
    // AUTOFATT for 11 and INSVALART for 4000. For kind 2 the column is bound only when CnfFiscMg
    // is set, and kinds outside these branches leave it unbound and disabled.
    if (tra(tipo, {50, 51, 11, 38})) {
      frm->Check6->setText(DizionMsg(1598));
      lega(frm->Check6, QStringLiteral("AUTOFATT"), ed);
    } else if (tipo == 2) {
      frm->Check6->setText(DizionMsg(1581));
      lega(frm->Check6, CnfFiscMg ? QStringLiteral("STMPMGFS") : QString(), ed);
    } else if (tipo == 4000) {
      frm->Check6->setText(DizionMsg(972));
      lega(frm->Check6, QStringLiteral("INSVALART"), ed);
    } else if (tipo == 60) {
      frm->Check6->setText(DizionMsg(1585));
      lega(frm->Check6, QStringLiteral("PAGAMELET"), ed);
    } else lega(frm->Check6, QString(), false);
    frm->Check3->setEnabled(ed && tipo != 3000);
    // The packaging-levy exemption: only for a document subject to it, before its rows.
    const bool levy = testa->HasField(QStringLiteral("SOGGCONAI")) && Vero(testa->Value(QStringLiteral("SOGGCONAI")));
    // With 3 rows already entered, the percentage can be changed only if UtService is set; a
    // header not subject to the levy keeps the box disabled in either case.
    lega(frm->MaskEdBox38, QStringLiteral("ESENCONAI"), ed && levy && (righe == 0 || UtService));
    // Amounts.
    lega(frm->MaskEdBox26, QStringLiteral("BOLLI"), ed && !noVat);
    lega(frm->MaskEdBox31, QStringLiteral("INCASSO"), ed && !noVat);
    lega(frm->MaskEdBox32, QStringLiteral("VARIE"), ed && !noVat);
    lega(frm->MaskEdBox3, documento ? QStringLiteral("SPEDIZ") : QString(), ed);
    lega(frm->MaskEdBox34, documento ? QStringLiteral("IMBALLO") : QString(), ed);
    lega(frm->MaskEdBox35, documento ? QStringLiteral("ACCONTO") : QString(), ed);
    lega(frm->MaskEdBox36, documento ? QStringLiteral("ABBUONO") : QString(), ed);
    lega(frm->MaskEdBox4, documento ? QStringLiteral("CAPARRA") : QString(), ed);
    lega(frm->MaskEdBox5, documento ? QStringLiteral("DATACAP") : QString(), ed);
    // The party masters' own.
    lega(frm->Text24, master ? QStringLiteral("DICHESEN") : QString(), ed);
    lega(frm->MaskEdBox1, master ? QStringLiteral("DATADICHESEN") : QString(), ed);
    lega(frm->Check8, master ? QStringLiteral("VIRT_CHECK") : QString(), ed && master);
    lega(frm->Check15, master ? QStringLiteral("RBCUMUL") : QString(), ed && master);
    if (NoPrezVen) frm->Frame1->hide();
    if (CodIso == QLatin1String("US"))
      for (QWidget* w : QList<QWidget*>{frm->Label38, frm->MaskEdBox38, frm->Label40, frm->DBCombo6, frm->Check3}) w->hide();
    if (tipo == 60) frm->ActiveBar31->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Banca"))->SetVisible(false);
    // A binding to a column the row does not have shows nothing and takes nothing.
    for (QWidget* w : frm->findChildren<QWidget*>()) {
      // The sweep must follow the bindings above and come before the header is attached. DBCombo6
      // is bound after it and so makes its own column test.
      auto* bc = dynamic_cast<BoundControl*>(w);
      if (bc && bc->DataSource() == dm && !bc->DataField().isEmpty() && !testa->HasField(bc->DataField())) lega(bc, QString(), false);
    }
    // The lists.
    {
      std::shared_ptr<db::Connection> cn;
      std::shared_ptr<db::Recordset> rs;
      CondizioneSql q = AliquoteSatellite();
      QString path = Catalogo::Varie().percorso();
      // If one of the three lists cannot be opened the dialog is not shown, but ChiudiSatellite
      // still receives it.
      if (ApriDBAdo(frm, frm->DatAlq, path, q.sql, cn, rs, q.params) != 0) return 0;
      q = CausaliIntraSatellite(*Catalogo::Anni().connessione());
      path = Catalogo::Anni().percorso();
      std::shared_ptr<db::Connection> cn2;
      if (ApriDBAdo(frm, frm->DatIntra, path, q.sql, cn2, rs, q.params) != 0) return 0;
      q = NienteDi(QStringLiteral("NUMERO"), QStringLiteral("tbCaus"));
      path = Catalogo::Contab().percorso();
      std::shared_ptr<db::Connection> cn3;
      if (ApriDBAdo(frm, frm->DatCaus, path, q.sql, cn3, rs, q.params) != 0) return 0;
    }
    if (!form) return 0;
    dm->SetRecordset(testa);
    // Shares the caller's rows, so a rate applied in DBCombo4_Click works on the very rows the
    // document shows. Masters are skipped, which also keeps that step from running for them.
    if (!master && chiamante && chiamante->DatMovv() && chiamante->DatMovv()->Recordset())
      frm->DatMovv->SetRecordset(chiamante->DatMovv()->Recordset());
    frm->ElabCausCont();
    // The Intrastat cause belongs to an EU party: enabled while CEE is set.
    const bool cee = testa->HasField(QStringLiteral("CEE")) && Vero(testa->Value(QStringLiteral("CEE")));
    // Sets the starting state only; the click handler of Check7 in collega keeps the combo in step
    // while the dialog is open.
    lega(frm->DBCombo6, testa->HasField(QStringLiteral("CODCAUSINT")) ? QStringLiteral("CODCAUSINT") : QString(), ed && cee);
    frm->Traduci();
    frm->Figure({"Banca,Bank", "Stampa,Print", "Uscita,Exit"});
    frm->MostraModale();
    // The dialog may have been destroyed during the modal loop, so frm must not be used until form
    // has been tested.
    if (!form) return 0;
    // Notifies the caller according to its tag: the two named ones get Strumento9Premuto, while
    // other documents have their own Check2, not this dialog's, set to 1 if they have one. Masters
    // with other tags are not notified here.
    if (frm->Segnata() && chiamante) {
      const QString tag = chiamante->TagSatelliti();
      if (tag == QLatin1String("Gestione Commesse") || tag == QLatin1String("Gestione Preventivi"))
        chiamante->Strumento9Premuto();
      else if (!master && chiamante->Check2())
        chiamante->Check2()->SetValue(1);
    }
    return 0;
  });
  // Reached after refusals and failed openings as well. The window was fetched at the start, and
  // it is null when there is no caller.
  ChiudiSatellite(form, callerWindow);
}
