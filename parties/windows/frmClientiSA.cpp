/*
 * Edits one name-and-address block of a record that belongs to the opener: a party's registered
 * office or second address, or one of the address blocks of a document. VisClientiSA picks the
 * columns from the window code and the block kind, then shows the panel modally. An event filter
 * on the boxes queues lascia when one loses the focus, and lascia runs the checks on name, VAT
 * number and tax code. The "Uscita" tool is disabled while a checked box is being edited, and
 * closing follows its state. On closing, chiusura stores what is pending and passes a changed
 * customer name on to NomCUpdt.
 */
#include "parties/windows/frmClientiSA.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdDizForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "parties/engine/MdAnagrafiche.h"
#include "parties/engine/MdTessere.h"
#include "parties/windows/SchedaElenco.h"
#include "parties/windows/frmAComun.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

// True when a real table of parties stands behind the panel. It is false for documents, which
// leave the tag empty, and for "tbX", so the searches for duplicates are skipped there.
bool tabellaParte(const QString& tag) { return !tag.isEmpty() && tag != QLatin1String("tbX"); }

}  // namespace

frmClientiSA::frmClientiSA(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmClientiSA"));
  setWindowTitle(QStringLiteral("Sede Amministrativa"));
  auto* top = new QVBoxLayout(this);
  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  Band* b = ActiveBar31->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Stampa"));
  b->Add(1, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  b->Add(2, QStringLiteral("Modif. Nom."))->SetToolTipText(QStringLiteral("Modifica del nominativo"));
  top->addWidget(ActiveBar31->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar31, &ActiveBar::ToolClick, this, &frmClientiSA::ToolClick);

  auto* g = new QGridLayout;
  top->addLayout(g);
  DatMov = new DataControl(this, QStringLiteral("DatMov"));
  DatMov->hide();
  MaskEdBox16 = Casella(this, QStringLiteral("MaskEdBox16"), Lettere(40));
  MaskEdBox53 = Casella(this, QStringLiteral("MaskEdBox53"), Lettere(40));
  MaskEdBox17 = Casella(this, QStringLiteral("MaskEdBox17"));
  MaskEdBox20 = Casella(this, QStringLiteral("MaskEdBox20"), Lettere(6));
  MaskEdBox18 = Casella(this, QStringLiteral("MaskEdBox18"), Lettere(30));
  MaskEdBox19 = Casella(this, QStringLiteral("MaskEdBox19"), Lettere(4));
  MaskEdBox8 = Casella(this, QStringLiteral("MaskEdBox8"), Lettere(16));
  MaskEdBox5 = Casella(this, QStringLiteral("MaskEdBox5"), Lettere(16));
  Text5 = new TextBox(this, QStringLiteral("Text5"));
  Text6 = new TextBox(this, QStringLiteral("Text6"));
  Text3 = new TextBox(this, QStringLiteral("Text3"));
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  Text2 = new TextBox(this, QStringLiteral("Text2"));
  Text1->setMaxLength(50);
  Text2->setMaxLength(50);
  // The second telephone and fax stay hidden until VisClientiSA binds them for a customer's or
  // supplier's registered office.
  Text1->hide();
  Text2->hide();
  Combo4 = new QComboBox(this);
  Combo4->setObjectName(QStringLiteral("Combo4"));
  // The user may type a type that is not in the list; lascia cuts it to 20 characters. The longest
  // entry offered, "Sede Amministrativa", has 19 and fits.
  Combo4->setEditable(true);
  Combo4->addItems({QStringLiteral("Filiale"), QStringLiteral("Sede Amministrativa"), QStringLiteral("Indirizzo Fiscale"),
                    QStringLiteral("Sede Operativa"), QStringLiteral("Altro")});
  Combo4->setToolTip(QStringLiteral("Se si seleziona 'Sede Amministrativa', allora le ri.ba, buste, ..."));
  Label4 = new QLabel(QStringLiteral("Tipo Sede"), this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Check1 = new CheckBox(QStringLiteral("Sede Amministrativa"), this, QStringLiteral("Check1"));
  Check1->hide();
  Command1 = new QPushButton(QStringLiteral("..."), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("..."), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->hide();
  connect(Command1, &QPushButton::clicked, this, &frmClientiSA::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frmClientiSA::Command2_Click);
  int row = 0;
  g->addWidget(new QLabel(QStringLiteral("Nominativo"), this), row, 0);
  g->addWidget(MaskEdBox16, row, 1);
  g->addWidget(Command2, row++, 2);
  g->addWidget(MaskEdBox53, row++, 1);
  g->addWidget(new QLabel(QStringLiteral("Indirizzo"), this), row, 0);
  g->addWidget(MaskEdBox17, row++, 1);
  auto* town = new QHBoxLayout;
  town->addWidget(MaskEdBox20, 1);
  town->addWidget(MaskEdBox18, 4);
  town->addWidget(MaskEdBox19, 1);
  g->addLayout(town, row, 1);
  g->addWidget(Command1, row++, 2);
  g->addWidget(new QLabel(QStringLiteral("Partita IVA"), this), row, 0);
  g->addWidget(MaskEdBox8, row++, 1);
  g->addWidget(new QLabel(QStringLiteral("Codice Fiscale"), this), row, 0);
  g->addWidget(MaskEdBox5, row++, 1);
  g->addWidget(new QLabel(QStringLiteral("Telefono"), this), row, 0);
  g->addWidget(Text5, row, 1);
  g->addWidget(Text1, row++, 2);
  g->addWidget(new QLabel(QStringLiteral("Fax"), this), row, 0);
  g->addWidget(Text6, row, 1);
  g->addWidget(Text2, row++, 2);
  g->addWidget(new QLabel(QStringLiteral("Referente"), this), row, 0);
  g->addWidget(Text3, row++, 1);
  g->addWidget(Label4, row, 0);
  g->addWidget(Combo4, row++, 1);
  g->addWidget(Check1, row++, 1);

  // The design's bindings: a party row's second address.
  const struct {
    BoundControl* c;
    const char* field;
  } design[] = {{MaskEdBox16, "NOMINATIVO1"}, {MaskEdBox53, "NOMINATIVO11"}, {MaskEdBox17, "INDIRIZZO1"},
                {MaskEdBox20, "CAP1"},        {MaskEdBox18, "LOCALITA1"},     {MaskEdBox19, "PROVINCIA1"},
                {MaskEdBox8, "PART_IVA"},     {MaskEdBox5, "COD_FISC"},       {Text5, "TELEFONO1"},
                {Text6, "FAX1"},              {Text3, "PERS_RIF1"}};
  // These bindings hold as they are when a party is opened on its second address. VisClientiSA
  // replaces most of them for the registered office and for documents.
  for (const auto& d : design) d.c->SetDataSource(DatMov, QLatin1String(d.field));
  // A plain QComboBox is not a bound control, so its column is kept here by name. An empty name
  // means the combo has no column and is neither shown from the record nor stored.
  Combo4Field = QStringLiteral("TIPOSEDE");
  // Each of these boxes reports focus changes to eventFilter, from which the checks start; a new
  // box needs to be added here to be stored on leaving.
  for (QWidget* w : QList<QWidget*>{MaskEdBox16, MaskEdBox53, MaskEdBox17, MaskEdBox20, MaskEdBox18, MaskEdBox19, MaskEdBox8,
                                     MaskEdBox5, Text5, Text6, Text3, Text1, Text2, Combo4, Check1})
    w->installEventFilter(this);
  // The clicked signal comes from the user's action, so the box is stored at once without waiting
  // for the focus to move.
  connect(Check1, &QCheckBox::clicked, this, [this] { RegistraCampo(DatMov, Check1); });
}

Tool* frmClientiSA::Strumento(const char* name) const {
  return ActiveBar31->Bands(QStringLiteral("Principale"))->Tools(QString::fromLatin1(name));
}

// Agents have their own key column; the other tables use CODICE.
QString frmClientiSA::chiaveTabella() const {
  return Combo4Tag == QLatin1String("tbAgenti") ? QStringLiteral("CODICE_AG") : QStringLiteral("CODICE");
}

// Gives an invalid QVariant when there is no recordset or it lacks the key column.
QVariant frmClientiSA::chiaveRecord() const {
  const auto& rs = DatMov->Recordset();
  return rs && rs->HasField(chiaveTabella()) ? rs->Value(chiaveTabella()) : QVariant();
}

// Copies the record into the boxes after a picker has written to it. An unbound box or one whose
// column is absent keeps its content, and a recordset without a current row changes nothing.
void frmClientiSA::mostraTutto() {
  const auto& rs = DatMov->Recordset();
  if (!rs || rs->Eof() || rs->Bof()) return;
  for (QWidget* w : QList<QWidget*>{MaskEdBox16, MaskEdBox53, MaskEdBox17, MaskEdBox20, MaskEdBox18, MaskEdBox19, MaskEdBox8,
                                     MaskEdBox5, Text5, Text6, Text3, Text1, Text2, Check1})
    if (auto* bc = dynamic_cast<BoundControl*>(w))
      if (!bc->DataField().isEmpty() && rs->HasField(bc->DataField())) bc->ShowValue(rs->Value(bc->DataField()));
  MostraCombo4();
}

// Takes the name and VAT number on show as the starting point for the checks, which let an
// unchanged value pass without a search.
void frmClientiSA::Ricorda() {
  nomePrima_ = MaskEdBox16->text();
  ivaPrima_ = MaskEdBox8->text();
}

void frmClientiSA::MostraCombo4() {
  const auto& rs = DatMov->Recordset();
  if (Combo4Field.isEmpty() || !rs || !rs->HasField(Combo4Field) || rs->Eof() || rs->Bof()) return;
  // Signals are held back while the text is set, so that showing the record does not look like a
  // choice by the user.
  QSignalBlocker quiet(Combo4);
  Combo4->setCurrentText(rs->Value(Combo4Field).toString().trimmed());
}

// ---- Tools -----------------------------------------------------------------------------------

void frmClientiSA::ToolClick(Tool* tool) {
  const QString name = tool->Name();
  // Called from a signal, so an error is shown here and must not escape into Qt's event loop.
  try {
    if (name == QLatin1String("Stampa")) {
      if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
    } else if (name == QLatin1String("Uscita")) {
      // Goes through closeEvent, which still refuses while the tool is disabled.
      close();
    } else if (name == QLatin1String("Modif. Nom.")) {
      // The second button, No, is the default, so pressing Enter by habit does not unlock the
      // name.
      if (MsgBox(DizionMsg(164), vbYesNo | vbQuestion | vbDefaultButton2, kMorvo) == vbYes) ElabModNom();
    }
  } catch (const MorvoError& e) {
    VisErr(e);
  }
}

// Opens the name for typing. The second line opens as well for customers, suppliers and "tbCom",
// but not for agents, for "tbX" or when it has no column.
void frmClientiSA::ElabModNom() {
  const bool second = (tabellaParte(Combo4Tag) && Combo4Tag != QLatin1String("tbAgenti")) || Combo4Tag == QLatin1String("tbCom");
  MaskEdBox53->setEnabled(second && !MaskEdBox53->DataField().isEmpty());
  MaskEdBox16->setEnabled(true);
  MaskEdBox16->setFocus();
  // Selects up to the 40 characters of the mask, so typing replaces the whole name.
  MaskEdBox16->setSelection(0, 40);
}

void frmClientiSA::Command1_Click() {
  ErrSection s(QStringLiteral("Sect. Command1_Click()"));
  s.run([&] {
    // Pending text is stored first, as mostraTutto shows all bound boxes again from the record and
    // would otherwise overwrite it.
    DatMov->CommitBound();
    if (!DatMov->Recordset()) return 0;
    // The columns are passed by the boxes' current bindings, so the town lands in whichever block
    // is being edited.
    SeekComuni(new frmAComun(this), *DatMov->Recordset(), MaskEdBox20->DataField(), MaskEdBox18->DataField(), MaskEdBox19->DataField());
    mostraTutto();
    return 0;
  });
}

void frmClientiSA::Command2_Click() {
  ErrSection s(QStringLiteral("Sect. Command2_Click()"));
  s.run([&] {
    DatMov->CommitBound();
    // The supplier becomes the third party of the document that opened the panel.
    SeekCF(QStringLiteral("F"), Tag == QLatin1String("Altra Destinazione o Mandante") ? QStringLiteral("66666") : QStringLiteral("12222"));
    mostraTutto();
    return 0;
  });
}

// ---- The registered office's checks ------------------------------------------------------------

bool frmClientiSA::LasciaNome() {
  // The quote check comes first, so that the text stored next is the checked one.
  VrfApici(*MaskEdBox16);
  RegistraCampo(DatMov, MaskEdBox16);
  if (!SedeLegale() || !tabellaParte(Combo4Tag)) return true;
  const QString name = MaskEdBox16->text().trimmed();
  // Compared with the last accepted name, so leaving the box without a change costs no search.
  if (name == nomePrima_.trimmed()) return true;
  // A registered office can't be left without a name: the focus returns to the box and the refusal
  // keeps the exit disabled.
  if (name.isEmpty()) {
    MaskEdBox16->setFocus();
    return false;
  }
  ErrSection s(QStringLiteral("Sect. MaskEdBox16_Validate()"));
  s.run([&] {
    db::Recordset& rs = *DatMov->Recordset();
    // The record's own key goes along with the name, to tell this party from the others.
    if (NominativoUsato(*Catalogo::Clienti().connessione(), Combo4Tag, chiaveTabella(), chiaveRecord(), name)) {
      MsgBox(DizionMsg(159), vbInformation, kMorvo);
      // A name already in use is replaced by the configured prefix and the record's key: prefix
      // "CLI" with code 120 gives "CLI120". The box and the record both take it.
      const QString placeholder = CnfAutoCdA.trimmed() + chiaveRecord().toString();
      rs.SetValue(QStringLiteral("NOMINATIVO"), placeholder);
      MaskEdBox16->ShowValue(placeholder);
    }
    // Noted for customers only; chiusura looks at this flag to decide whether to run NomCUpdt.
    if (Combo4Tag == QLatin1String("tbClienti")) nomeCambiato_ = true;
    // The name now shown becomes the new starting point, so the same name is not searched again.
    nomePrima_ = MaskEdBox16->text();
    return 0;
  });
  return true;
}

// Looks for another party with the same number, then checks the number itself. Only a duplicate
// that the user declines is refused; a number that fails CheckPiva just brings a message.
bool frmClientiSA::LasciaPartitaIva() {
  RegistraCampo(DatMov, MaskEdBox8);
  if (!SedeLegale() || !tabellaParte(Combo4Tag)) return true;
  QString vat = MaskEdBox8->text().trimmed();
  // An empty or unchanged number is accepted without any search.
  if (vat.isEmpty() || vat == ivaPrima_.trimmed()) return true;
  bool keep = true;
  ErrSection s(QStringLiteral("Sect. MaskEdBox8_Validate()"));
  s.run([&] {
    db::Recordset& rs = *DatMov->Recordset();
    const bool other = PartitaIvaUsata(*Catalogo::Clienti().connessione(), Combo4Tag, chiaveTabella(), chiaveRecord(), vat);
    // Set before the question, so a duplicate the user has agreed to is not asked about again the
    // next time the box is left.
    ivaPrima_ = vat;
    if (other) {
      // Yes keeps the shared number and ends the checks here.
      if (MsgBox(DizionMsg(156), vbYesNo | vbQuestion, kMorvo) == vbYes) return 0;
      // Any other answer empties the record, the box and the remembered value together, then sends
      // the focus back.
      rs.SetValue(QStringLiteral("PART_IVA"), QString());
      MaskEdBox8->ShowValue(QString());
      ivaPrima_.clear();
      keep = false;
      return 0;
    }
    // A foreign party's number is not an Italian one.
    if (Combo4Tag != QLatin1String("tbAgenti") && rs.HasField(QStringLiteral("ISO"))) {
      const QString iso = rs.Value(QStringLiteral("ISO")).toString().trimmed();
      // An empty ISO counts as Italian and "it" equals "IT", so only a filled-in foreign code
      // skips the check.
      if (!iso.isEmpty() && iso.compare(QLatin1String("IT"), Qt::CaseInsensitive) != 0) return 0;
    }
    if (!CheckPiva(vat)) MsgBox(DizionMsg(155), vbInformation, kMorvo);
    return 0;
  });
  if (!keep) MaskEdBox8->setFocus();
  return keep;
}

// Unlike the name and VAT checks this one remembers no earlier value, so it runs each time the box
// is left. It only informs and does not hold the focus.
bool frmClientiSA::LasciaCodiceFiscale() {
  RegistraCampo(DatMov, MaskEdBox5);
  if (!SedeLegale()) return true;
  const QString cf = MaskEdBox5->text().trimmed();
  // A tax code equal to the VAT number on show is accepted without CheckCF.
  if (cf.isEmpty() || cf == MaskEdBox8->text().trimmed()) return true;
  ErrSection s(QStringLiteral("Sect. MaskEdBox5_Validate()"));
  s.run([&] {
    db::Recordset& rs = *DatMov->Recordset();
    // Agents are always checked; a foreign customer or supplier is not.
    if (Combo4Tag != QLatin1String("tbAgenti") && rs.HasField(QStringLiteral("ISO"))) {
      const QString iso = rs.Value(QStringLiteral("ISO")).toString().trimmed();
      if (!iso.isEmpty() && iso.compare(QLatin1String("IT"), Qt::CaseInsensitive) != 0) return 0;
    }
    if (!CheckCF(cf)) MsgBox(DizionMsg(155), vbInformation, kMorvo);
    return 0;
  });
  return true;
}

// Runs after the focus has moved, through the queued call in eventFilter. It checks the box that
// was left, stores it unless refused, and then decides whether the exit may be used again.
void frmClientiSA::lascia(QWidget* w) {
  if (!DatMov->Recordset()) return;
  bool ok = true;
  if (w == MaskEdBox16)
    ok = LasciaNome();
  else if (w == MaskEdBox8)
    ok = LasciaPartitaIva();
  else if (w == MaskEdBox5)
    ok = LasciaCodiceFiscale();
  else if (w == MaskEdBox53)
    VrfApici(*MaskEdBox53);
  else if (w == Combo4 && !Combo4Field.isEmpty() && DatMov->Recordset()->HasField(Combo4Field)) {
    ErrSection s(QStringLiteral("Sect. Combo4_LostFocus()"));
    s.run([&] {
      // The text is cut to 20 characters before it is trimmed, so a blank left at the cut is
      // removed as well.
      DatMov->Recordset()->SetValue(Combo4Field, Combo4->currentText().left(20).trimmed());
      return 0;
    });
  }
  // Skipped after a refusal, so a rejected entry isn't stored once more.
  if (ok) RegistraCampo(DatMov, w);
  // The exit waits while a checked box holds the focus, or keeps it after a refusal.
  if (SedeLegale() && (w == MaskEdBox16 || w == MaskEdBox8 || w == MaskEdBox5)) {
    // Moving from the name to the VAT box shows why the focus is read here: by the time the name
    // is checked the VAT box has the focus, so the exit stays disabled even though the name
    // passed.
    const QWidget* f = focusWidget();
    const bool inChecked = f == MaskEdBox16 || f == MaskEdBox8 || f == MaskEdBox5;
    Strumento("Uscita")->SetEnabled(ok && !inChecked);
  }
}

// ---- Events ------------------------------------------------------------------------------------

bool frmClientiSA::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  if (e->type() == QEvent::FocusIn) {
    // Disabled as soon as a checked box is entered, since closing from inside it would skip the
    // check. It is lascia that enables it again.
    if (SedeLegale() && (w == MaskEdBox16 || w == MaskEdBox8 || w == MaskEdBox5)) Strumento("Uscita")->SetEnabled(false);
    return false;
  }
  if (e->type() == QEvent::FocusOut) {
    // The call runs later from the event queue, when the widget may be gone; the QPointer is then
    // null and the call does nothing.
    QPointer<QWidget> field(w);
    QMetaObject::invokeMethod(
        this,
        [this, field] {
          // Queued so that the new focus is settled before messages appear or the focus is sent
          // back. After chiusura the checks no longer run.
          if (field && !chiuso_) lascia(field);
        },
        Qt::QueuedConnection);
  }
  return false;
}

void frmClientiSA::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // Esc is handled here because QDialog would reject the dialog directly, without asking
    // closeEvent. With the exit disabled the key has no effect.
    if (Strumento("Uscita")->Enabled()) close();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmClientiSA::closeEvent(QCloseEvent* e) {
  // The same condition for the other ways of closing, such as the button in the window frame.
  if (!Strumento("Uscita")->Enabled()) {
    e->ignore();
    return;
  }
  chiusura();
  QDialog::closeEvent(e);
}

// Covers accept and reject, which reach done without passing through closeEvent. When both run,
// the chiuso_ flag makes the second call to chiusura do nothing.
void frmClientiSA::done(int r) {
  chiusura();
  QDialog::done(r);
}

void frmClientiSA::chiusura() {
  if (chiuso_) return;
  // Set before the work begins, so that neither a second call nor a check still in the queue can
  // run in the middle of it.
  chiuso_ = true;
  // What the boxes hold goes into the record; their checks ran when they were left.
  DatMov->CommitBound();
  // Nothing more to do unless LasciaNome has noted a new customer name.
  if (!nomeCambiato_ || !DatMov->Recordset()) return;
  // The cards and receipts of the customer take the new name, all or none.
  ErrSection s(QStringLiteral("Sect. NomCUpdt() - Customer Cards ..."));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    db::Recordset& rs = *DatMov->Recordset();
    // Code and name are read from the record after CommitBound, so the name passed on is the one
    // the record ends up with.
    NomCUpdt(*Catalogo::Clienti().connessione(), long(rs.Value(QStringLiteral("CODICE")).toLongLong()),
             rs.Value(QStringLiteral("NOMINATIVO")).toString(), ContestoDaGlobali());
    return 0;
  });
  // A failed update is reported, but the window closes all the same and the new name stays in the
  // record.
  if (r != 0) MsgBox(DizionMsg(9921), vbExclamation, kMorvo);
  SetMousePointer(vbDefault);
}

// ---- Opener ------------------------------------------------------------------------------------

void VisClientiSA(frmClientiSA* frm, int code, QString& kind, DataControl* header, DataControl* rows, bool& editable) {
  // Kind and editable are references and are changed on the way: "00" goes back as "0", "3" as
  // "2", and editable may become false. The caller therefore must not expect its own values
  // afterwards.
  Q_UNUSED(rows);
  QPointer<QDialog> form = frm;
  ErrSection s(QStringLiteral("Sect. VisClientiSA()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    if (!header || !header->Recordset()) throw pickers::Missing(QStringLiteral("DatMov"));
    frm->setWindowTitle(DizionMsg(1429));
    bool nameEditable = false;
    // "00" is the registered office with the name open from the start; plain "0" leaves the name
    // to the "Modif. Nom." tool.
    if (kind == QLatin1String("00")) {
      kind = QStringLiteral("0");
      nameEditable = true;
    }
    // For these four codes the record is a party's own row; with any other code it is a document
    // that carries address blocks.
    const bool master = code == 50 || code == 51 || code == 52 || code == 609;
    const bool agent = code == 52;
    db::Recordset& head = *header->Recordset();
    // Tag and caption.
    if (kind == QLatin1String("0") && master) {
      frm->Tag = QStringLiteral("Sede legale");
      frm->setWindowTitle(DizionMsg(1245));
    } else if (kind == QLatin1String("1") && code == 600) {
      frm->Tag = QStringLiteral("Utilizzatore");
      frm->setWindowTitle(DizionMsg(1242));
    } else if (kind == QLatin1String("2")) {
      frm->Tag = QStringLiteral("Caricatore o Proprietario Merce");
      frm->setWindowTitle(DizionMsg(1243));
    } else if (kind == QLatin1String("3")) {
      frm->Tag = QStringLiteral("Altra Destinazione o Mandante");
      frm->setWindowTitle(DizionMsg(1244));
      // The other destination is the third block: the caller reads it back as "2".
      kind = QStringLiteral("2");
    }
    // Codes not listed leave the tag empty, which turns off the checks that need a table.
    switch (code) {
      case 50: frm->Combo4Tag = QStringLiteral("tbClienti"); break;
      case 51: frm->Combo4Tag = QStringLiteral("tbFornitori"); break;
      case 52: frm->Combo4Tag = QStringLiteral("tbAgenti"); break;
      case 609: frm->Combo4Tag = QStringLiteral("tbX"); break;
      case 3000:
      case 3001: frm->Combo4Tag = QStringLiteral("tbCom"); break;
      default: break;
    }
    const auto bind = [&](BoundControl* c, const QString& field) { c->SetDataSource(frm->DatMov, field); };
    const QString block = kind == QLatin1String("3") ? QStringLiteral("2") : kind;
    if (!master) {
      // A document whose RUNDOC is 1 is shown without editing, except for codes 60 and 600. The
      // caller's flag is cleared too.
      if (head.HasField(QStringLiteral("RUNDOC")) && head.Value(QStringLiteral("RUNDOC")).toInt() == 1 && code != 60 && code != 600)
        editable = false;
      bind(frm->MaskEdBox53, QString());
      if ((code == 3000 || code == 3001) && kind.isEmpty()) {
        // The second line is only displayed here. Being read-only, it is also kept disabled
        // further down.
        bind(frm->MaskEdBox53, QStringLiteral("NOMIN_CF0"));
        frm->MaskEdBox53->setReadOnly(true);
      }
      bind(frm->Check1, QStringLiteral("SEDEAMM"));
      // Drops the design's TIPOSEDE, so the combo takes no part for documents.
      frm->Combo4Field.clear();
      if (kind.isEmpty() || (kind == QLatin1String("1") && code != 600)) frm->Check1->show();
      if (kind == QLatin1String("1") && code != 600) {
        frm->Combo4->hide();
        frm->Label4->hide();
      }
      for (BoundControl* c : {static_cast<BoundControl*>(frm->Text3), static_cast<BoundControl*>(frm->Text6),
                              static_cast<BoundControl*>(frm->Text5)})
        bind(c, QString());
      if (kind.isEmpty() && QList<int>{5, 6, 7, 600, 602, 4000, 3000, 3001}.contains(code)) {
        bind(frm->Text3, QStringLiteral("PERS_RIF"));
        bind(frm->Text6, QStringLiteral("FAX"));
        if (code == 600 || code == 3000 || code == 3001) bind(frm->Text5, QStringLiteral("TELEFONO"));
      }
      if (block == QLatin1String("2")) {
        bind(frm->Text5, QStringLiteral("TELEFONO_CF2"));
        // The supplier search belongs to the third-party block alone.
        frm->Command2->show();
        frm->Combo4->hide();
        frm->Label4->hide();
      }
      const QString sfx = block;
      // The block number ends the column name: an empty kind gives NOMIN_CF, "1" gives NOMIN_CF1,
      // and "2" or the former "3" gives NOMIN_CF2.
      bind(frm->MaskEdBox16, QStringLiteral("NOMIN_CF") + sfx);
      bind(frm->MaskEdBox17, QStringLiteral("INDIRIZ_CF") + sfx);
      bind(frm->MaskEdBox20, QStringLiteral("CAP_CF") + sfx);
      bind(frm->MaskEdBox18, QStringLiteral("LOCALIT_CF") + sfx);
      bind(frm->MaskEdBox19, QStringLiteral("PROVINC_CF") + sfx);
      bind(frm->MaskEdBox8, QStringLiteral("PARTIVA_CF") + sfx);
      // The document blocks have no tax code bound, so the box loses its column and is disabled.
      bind(frm->MaskEdBox5, QString());
      frm->Combo4->hide();
      frm->Label4->hide();
    } else if (kind == QLatin1String("0")) {
      // The registered office uses the plain columns, such as NOMINATIVO in place of the second
      // address's NOMINATIVO1. VAT number and tax code keep their design bindings.
      bind(frm->MaskEdBox16, QStringLiteral("NOMINATIVO"));
      // For agents the second name line and the contact are left without a column.
      bind(frm->MaskEdBox53, agent ? QString() : QStringLiteral("NOMINATIVOO"));
      bind(frm->MaskEdBox17, QStringLiteral("INDIRIZZO"));
      bind(frm->MaskEdBox20, QStringLiteral("CAP"));
      bind(frm->MaskEdBox18, QStringLiteral("LOCALITA"));
      bind(frm->MaskEdBox19, QStringLiteral("PROVINCIA"));
      bind(frm->Text5, QStringLiteral("TELEFONO"));
      bind(frm->Text6, QStringLiteral("FAX"));
      // Agents and code 609 get no second telephone and fax.
      if (code != 52 && code != 609) {
        bind(frm->Text1, QStringLiteral("TELEFONOO"));
        bind(frm->Text2, QStringLiteral("FAXX"));
        frm->Text1->show();
        frm->Text2->show();
      }
      bind(frm->Text3, agent ? QString() : QStringLiteral("PERS_RIF"));
      frm->Combo4Field.clear();
      frm->Combo4->hide();
      frm->Label4->hide();
    }
    // The opener's recordset is shared, so what is stored here changes the opener's row directly.
    frm->DatMov->SetRecordset(header->Recordset());
    // A box bound to a column the record does not have shows nothing and takes nothing.
    for (QWidget* w : frm->findChildren<QWidget*>()) {
      auto* bc = dynamic_cast<BoundControl*>(w);
      if (bc && !bc->DataField().isEmpty() && !head.HasField(bc->DataField())) bc->SetDataSource(frm->DatMov, QString());
    }
    // The loop above can't reach the combo, which is no bound control, so its column is tested
    // separately.
    if (!frm->Combo4Field.isEmpty() && !head.HasField(frm->Combo4Field)) frm->Combo4Field.clear();
    frm->MostraCombo4();
    for (QWidget* w : QList<QWidget*>{frm->MaskEdBox17, frm->MaskEdBox20, frm->MaskEdBox18, frm->MaskEdBox19, frm->MaskEdBox8,
                                       frm->MaskEdBox5, frm->Text5, frm->Text6, frm->Text3, frm->Text1, frm->Text2, frm->Combo4,
                                       frm->Check1, frm->Command1, frm->Command2}) {
      bool on = editable;
      // The cast gives null for the combo and the two buttons. They follow editable, and the combo
      // also needs its column.
      auto* bc = dynamic_cast<BoundControl*>(w);
      if (bc && bc->DataField().isEmpty()) on = false;
      if (w == frm->Combo4 && frm->Combo4Field.isEmpty()) on = false;
      w->setEnabled(on);
    }
    // The name: typed directly in the blocks of a document, through "Modif. Nom."
    // in the registered office.
    const bool otherBlock = kind == QLatin1String("1") || kind == QLatin1String("2") || kind == QLatin1String("3");
    // A registered office opens the name only for "00" in an editable window. A party's other
    // kinds follow editable, and a document allows it just in its numbered blocks.
    frm->MaskEdBox16->setEnabled(master ? (kind == QLatin1String("0") ? nameEditable && editable : editable) : otherBlock && editable);
    frm->MaskEdBox53->setEnabled(frm->MaskEdBox16->isEnabled() && !frm->MaskEdBox53->DataField().isEmpty() &&
                                 !frm->MaskEdBox53->isReadOnly());
    Tool* modify = frm->Strumento("Modif. Nom.");
    // Offered for an editable registered office and for a document's main block. The other blocks
    // and a party's second address don't need it, as their name is not held back this way.
    modify->SetVisible(editable && !otherBlock && !(master && kind.isEmpty()));
    if (kind.isEmpty()) {
      const bool intestatario = code == 600 || code == 602;
      frm->Tag = intestatario ? QStringLiteral("Intestatario") : QStringLiteral("Sede Legale");
      frm->setWindowTitle(DizionMsg(intestatario ? 791 : 1245));
      // With an empty kind the name stays open only for customers and suppliers, whatever was set
      // above.
      if (code != 50 && code != 51) frm->MaskEdBox16->setEnabled(false);
    }
    QStringList l = EmptyTexts(10);
    // The entries follow the order in which the constructor added the tools: print, exit, edit the
    // name.
    l[0] = QStringLiteral("Stampa,Print");
    l[1] = QStringLiteral("Uscita,Exit");
    l[2] = QStringLiteral("Modif. Nom.,Edit");
    int set = 0;
    if (Zero()) {
      ActBarIco(*frm->ActiveBar31, QString(), l, set);
      QStringList p{QStringLiteral("Supplier,Supplier")};
      int twelve = 12, ten = 10;
      ActBarIco(frm->Command2, p, twelve);
      p = QStringList{QStringLiteral("Legend,Legend")};
      ActBarIco(frm->Command1, p, ten);
    }
    DizionForm(0, frm->objectName(), frm, QString());
    DizionCmbBx(100, 1, frm->Combo4, false);
    // Shown again because DizionCmbBx has just worked on the combo, and the text must match the
    // record.
    frm->MostraCombo4();
    // Has to follow the binding of the record and come before the window opens; earlier, the
    // checks would compare with empty boxes.
    frm->Ricorda();
    // A name that is already open gets the focus and is selected, ready to be typed over.
    if (frm->SedeLegale() && frm->MaskEdBox16->isEnabled()) frm->ElabModNom();
    // The hourglass guard lives until the lambda ends, so the normal pointer is restored by hand
    // before the window waits for the user.
    SetMousePointer(vbDefault);
    ShowModal(frm);
    return 0;
  });
  // Runs after the section whether or not the panel was shown; the QPointer is null if the window
  // has already been destroyed.
  SetMousePointer(vbDefault);
  pickers::Unload(form);
}
