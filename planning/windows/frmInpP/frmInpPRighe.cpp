// The planned lines corrected on the results tab: the grid's cells, the need date,
// another supplier for a line, a condition of the article's suppliers, the deletion
// of a line, one supplier for every open line, the article card and the variants.
// Every write goes through the lines' engine (planning/engine/RighePianif.h), which
// saves a line only as the window read it; a refusal is told and the line read again.
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "documents/windows/FinestreRiga.h"
#include "documents/windows/frmDetRigVxx.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "planning/engine/MdOForn.h"
#include "planning/engine/MdPianiProd.h"
#include "planning/windows/frmInpP/frmInpP.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
}  // namespace

// Builds the results page: the grid bound to DatMovv, then the row of fields under it. It must run
// before wireRighe, which connects the grid, the date box and the timer made here. The fields
// start empty; campiRiga fills them from the current row.
void frmInpP::costruisciRighe(QWidget* pagina, QVBoxLayout* v) {
  GridMovv = new DataGrid(pagina, QStringLiteral("GridMovv"));
  // by the index the editing rules and the header sorts know them
  const struct {
    const char* caption;
    // The recordset column behind the cells. primaDiAggiornare maps this name to the field to
    // write, and GridMovv_HeadClick passes it on to choose the sort.
    const char* field;
    int width;
    const char* format;
    // Unlocks the column only; the grid's AllowUpdate must be on too, and the value still goes
    // through primaDiAggiornare.
    bool editabile;
  } columns[] = {{"Liv.", "LIVELLO", 400, "", false},          {"Cod.Padre", "CODART1", 1300, "", true},
                 {"Codice", "CODART", 1600, "", false},        {"Descrizione", "DESCRIZION", 3000, "", false},
                 {"U.M.", "UNITA_MIS1", 500, "", false},       {"Q.ta'", "QUANTITA", 1000, "#,##0.###", true},
                 {"Listino", "PREZZ_ACQU", 1000, "#,##0.00", true}, {"Valuta", "VALUTA", 700, "#,##0.00", false},
                 {"Sc.%", "SCON_RICAR", 600, "##0.##", true},  {"2°Sc.%", "SCONTO1", 600, "##0.##", true},
                 {"3°Sc.%", "SCONTO2", 600, "##0.##", true},   {"Totale", "PREZZ_VEND", 1100, "#,##0.00", true},
                 {"Note", "NOTE", 2000, "", true},             {"For.", "CODICE_CF", 600, "", false},
                 {"Numero", "NUMERO", 800, "", false},         {"Rev.", "REVV", 400, "", true},
                 {"Variante 1", "VAR", 1000, "", true},        {"Variante 2", "VAR1", 1000, "", true},
                 {"Rif.Ord.Cli.", "RIFORD", 800, "", false}};
  QVector<GridColumn> cols;
  for (const auto& c : columns) {
    GridColumn col = GridColumn::Of(QString::fromUtf8(c.caption), QString::fromLatin1(c.field), c.width);
    col.NumberFormat = QString::fromLatin1(c.format);
    // A format that begins with '#' marks a column aligned right: "#,##0.00" is, while "" has only
    // its terminating null to compare and keeps the default alignment.
    if (*c.format == '#') col.Alignment = dbgRight;
    col.Locked = !c.editabile;
    cols.append(col);
  }
  GridMovv->SetColumns(cols);
  GridMovv->SetDataSource(DatMovv);
  // editable while the plan is held for Modify (OnOffRighe)
  GridMovv->AllowUpdate = false;
  v->addWidget(GridMovv, 1);

  auto* campi = new QHBoxLayout;
  Text2 = new TextBox(pagina, QStringLiteral("Text2"));
  MaskEdBox8 = ::Casella(pagina, QStringLiteral("MaskEdBox8"));
  MaskEdBox10 = ::Casella(pagina, QStringLiteral("MaskEdBox10"), QStringLiteral("##-##-##"));
  MaskEdBox16 = ::Casella(pagina, QStringLiteral("MaskEdBox16"));
  // Shown for information: their values come from the row, and no signal writes them back.
  for (QLineEdit* b : std::initializer_list<QLineEdit*>{Text2, MaskEdBox8, MaskEdBox16}) b->setReadOnly(true);
  MaskEdBox10->setEnabled(false);
  Label11 = Etichetta(pagina, "Label11", QString());
  Label11->hide();
  campi->addWidget(Etichetta(pagina, "Label13", QStringLiteral("Fornitore")));
  campi->addWidget(Text2, 1);
  campi->addWidget(Etichetta(pagina, "Label14", QStringLiteral("Articolo di Magazzino")));
  campi->addWidget(MaskEdBox8, 2);
  campi->addWidget(Etichetta(pagina, "Label15", QStringLiteral("Consegna")));
  campi->addWidget(MaskEdBox10, 1);
  campi->addWidget(Etichetta(pagina, "Label16", QStringLiteral("Approv. gg.")));
  campi->addWidget(MaskEdBox16, 1);
  campi->addWidget(Label11, 3);
  v->addLayout(campi);
  // Created stopped; campiRiga starts it for a late line and stops it at each change of row.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
}

// Connects what costruisciRighe created, so it comes after it.
void frmInpP::wireRighe() {
  connect(ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) { strumentoRiga(t); });
  connect(DatMovv, &DataControl::MoveComplete, this, [this](int reason) { rigaCambiata(reason); });
  GridMovv->BeforeColUpdate = [this](int col, QVariant& v) { return primaDiAggiornare(col, v); };
  // the warning shown and hidden in turn while the line is late
  connect(Timer1, &QTimer::timeout, this, [this] { Label11->setVisible(!Label11->isVisible()); });
  // The signal comes with Enter as well as on leaving the box, so consegnaLasciata relies on the
  // box's modified mark to write a date once.
  connect(MaskEdBox10, &QLineEdit::editingFinished, this, [this] { consegnaLasciata(); });
}

// Brings the editing controls in step with the hold on the plan: without it the grid can't be
// edited and the line tools are off. It reads the state afresh, so it can be called again at will.
void frmInpP::OnOffRighe() {
  const bool modifica = Bloccato();
  GridMovv->AllowUpdate = modifica;
  for (Tool* t : ActiveBar21->Bands(QStringLiteral("Principale"))->tools()) t->SetEnabled(modifica);
  // the customer orders behind a line only when the run kept them
  Strumento(QStringLiteral("Dettaglio Pianif."))->SetEnabled(modifica && Check3->isChecked());
  // The date needs a row to belong to, so an empty grid keeps the box off even while the plan is
  // held.
  MaskEdBox10->setEnabled(modifica && RigaCorrente(DatMovv));
}

// Entry point of the line tools. A release in progress processes events to show its progress, so a
// click can arrive in the middle of it; running_ turns it away.
void frmInpP::strumentoRiga(Tool* t) {
  if (!t || running_) return;
  // A cell still being edited is settled first, so that the row check below and the tool itself
  // work on the line as it stands afterwards.
  if (GridMovv->DataChanged()) GridMovv->CommitEdit();
  if (!RigaCorrente(DatMovv)) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  const QString n = t->Name();
  if (n == QLatin1String("Fornitori"))
    SceltaForn();
  else if (n == QLatin1String("Cancella"))
    CancellaRiga();
  else if (n == QLatin1String("Anagrafica Articolo"))
    VisAnagArt();
  else if (n == QLatin1String("Forn. Art."))
    FornitoriArticolo();
  else if (n == QLatin1String("Stesso Fornitore"))
    StessoForn();
  else if (n == QLatin1String("Dettaglio Pianif."))
    DettPianif();
}

void frmInpP::rigaCambiata(int reason) {
  ErrSection s(QStringLiteral("Sect. DatMovv_MoveComplete()"));
  s.run([&] {
    if (AdoNumRec(DatMovv, reason) < 0) return 0;
    // The "X" is set while the release code walks or moves through the rows. Without this test
    // each step would refill the fields and query the supplier again.
    if (GridMovv->property("Tag").toString() == QLatin1String("X")) return 0;
    campiRiga();
    return 0;
  });
}

// Empties every field and stops the warning before looking for a row, so a grid without lines
// leaves no values of the previous line behind. Called on a change of row and after scriviRiga has
// read the line again.
void frmInpP::campiRiga() {
  for (QLineEdit* b : std::initializer_list<QLineEdit*>{MaskEdBox7, Text2, MaskEdBox8, MaskEdBox16}) b->clear();
  MaskEdBox10->SetText(QString());
  MaskEdBox10->setEnabled(false);
  Timer1->stop();
  Label11->hide();
  if (!RigaCorrente(DatMovv)) return;
  const auto& rs = *DatMovv->Recordset();
  MaskEdBox10->setEnabled(Bloccato());
  Text2->SetText(rs.Value("CODICE_CF").toString());
  MaskEdBox8->SetText(rs.Value("CODART").toString().trimmed());
  MaskEdBox10->SetText(rs.Value("DATACONS").toString().trimmed());
  // Text loaded from the table isn't the user's edit; left marked as modified, it would be written
  // back by consegnaLasciata.
  MaskEdBox10->setModified(false);
  const double giorni = rs.Value("TEMP_APPRV").toDouble();
  // A null lead time shows as blank, not "0", though the lateness test below receives it as 0.
  MaskEdBox16->SetText(rs.Value("TEMP_APPRV").isNull() ? QString() : QString::number(giorni));
  // late for its supplier: the warning blinks; the need date stays as it is
  if (ApprovvigionamentoTardivoP(ContestoDaGlobali(), rs.Value("DATACONS").toString(), giorni)) {
    Label11->setText(DizionMsg(869) + QLatin1Char(' ') + QString::number(giorni));
    Label11->show();
    // The timeout toggles the label, so at 500 ms it is visible for half a second and hidden for
    // the next half.
    Timer1->start(500);
  }
  VisForn();
}

// Shows the name for the line's supplier code. The box is cleared first, so code 0, a supplier not
// found or a failed query all leave it blank.
void frmInpP::VisForn() {
  ErrSection s(QStringLiteral("Sect. VisForn()"));
  s.run([&] {
    MaskEdBox7->clear();
    if (!RigaCorrente(DatMovv)) return 0;
    const long forn = long(DatMovv->Recordset()->Value(QStringLiteral("CODICE_CF")).toLongLong());
    if (forn == 0) return 0;
    const CondizioneSql q = FornitoreInpP(forn);
    DatForn->SetRecordSource(q.sql, q.params);
    DatForn->Refresh();
    if (RigaCorrente(DatForn)) MaskEdBox7->setText(DatForn->Recordset()->Value(QStringLiteral("NOMINATIVO")).toString().trimmed());
    return 0;
  });
}

// Common path of the single-line writes: it takes the line as shown, lets `op` write it, then
// brings the grid up to date. A non-zero return from `op` is an error and ends here; a refusal is
// reported in `out` with a return of 0 and still leads to a new reading.
void frmInpP::scriviRiga(const std::function<int(db::Connection&, const ContestoDitta&, const RigaPianif&, EsitoRigaPianif&)>& op,
                         bool cancella) {
  ErrSection s(QStringLiteral("Sect. ScriviRiga()"));
  s.run([&] {
    if (!RigaCorrente(DatMovv)) return 0;
    auto& rs = *DatMovv->Recordset();
    // Taken before the write: this copy is what the engine compares with the table, so it must
    // hold the values the user was looking at.
    const RigaPianif letta = RigaPianifDa(rs);
    EsitoRigaPianif out;
    int r = 0;
    {
      // The inner block ends the hourglass before a message box can open.
      PointerGuard hourglass(PointerGuard::Hourglass);
      r = op(*Catalogo::Produz().connessione(), ContestoDaGlobali(), letta, out);
    }
    if (r != 0) {
      VisErrore(out.errore);
      return 0;
    }
    // No return after the message: the refused line has to be read again, since the grid may be
    // showing old values.
    if (out.rifiuto != 0) MsgBox(out.testoRifiuto.isEmpty() ? DizionMsg(out.rifiuto) : out.testoRifiuto, vbInformation, kMorvo);
    // Refusal 10621 is handled like a completed deletion, whatever the operation was: there is no
    // row left to resync, so the whole set is queried again.
    if ((cancella && out.scritta) || out.rifiuto == 10621) {
      // the line is gone: the lines read again, on the last one
      DatMovv->Refresh();
      // the requery gives the grid another recordset
      if (auto& nuovo = *DatMovv->Recordset(); nuovo.RecordCount() > 0) nuovo.MoveLast();
      GridMovv->setFocus();
      return 0;
    }
    // the line as the table keeps it now: what was written, or another workstation's change
    rs.Resync();
    GridMovv->viewport()->update();
    // The position hasn't changed, so the fields under the grid are refilled explicitly from the
    // values just read.
    campiRiga();
    return 0;
  });
}

// Called by the grid before it accepts a cell. Each path returns false, so the typed value never
// enters the recordset through the grid; a valid one reaches the table through scriviRiga.
bool frmInpP::primaDiAggiornare(int col, QVariant& v) {
  if (!Bloccato() || !RigaCorrente(DatMovv) || col < 0 || col >= GridMovv->Columns().size()) return false;
  ModificaRigaP m;
  m.campo = CampoRigaPDi(GridMovv->Column(col).DataField);
  if (m.campo == CampoRigaP::Nessuno) return false;
  // Asked before the value is parsed; any answer but Yes leaves the cell as it was.
  if (ChiedeConfermaRigaP(m.campo) && MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return false;
  if (NumericoRigaP(m.campo)) {
    // in the user's separators; a cell that holds no number keeps its old value
    Denaro d;
    // A value that is already a number is taken directly; only text goes through the parser for
    // typed amounts.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
      d = Denaro::Di(v.toDouble());
    else if (!ImportoDigitato(v.toString().trimmed(), d))
      return false;
    m.importo = d;
    m.numero = d.comeDouble();
  } else {
    m.testo = v.toString();
  }
  // written by the engine: the grid writes nothing itself, the line read again shows it
  scriviRiga([m](db::Connection& cn, const ContestoDitta& d, const RigaPianif& l, EsitoRigaPianif& o) {
    return ModificaRigaPianif(cn, d, l, m, o);
  });
  return false;
}

void frmInpP::consegnaLasciata() {
  if (!MaskEdBox10->isModified() || !Bloccato() || !RigaCorrente(DatMovv)) return;
  // a wrong date keeps the focus; a blank one is no date
  if (!MaskEdBox10->ClipText().trimmed().isEmpty() && !VrfData(*MaskEdBox10, false, 1, 1)) {
    // The modified mark stays set on this path, so the date is checked again the next time the box
    // is left.
    MaskEdBox10->setFocus();
    return;
  }
  // Cleared before the write, because scriviRiga can open a message box; the focus lost to it
  // could signal the end of editing again and write the date twice.
  MaskEdBox10->setModified(false);
  ModificaRigaP m;
  m.campo = CampoRigaP::Consegna;
  // A blank box passes the check above and goes to the engine as empty text.
  m.testo = MaskEdBox10->ClipText().trimmed();
  scriviRiga([m](db::Connection& cn, const ContestoDitta& d, const RigaPianif& l, EsitoRigaPianif& o) {
    return ModificaRigaPianif(cn, d, l, m, o);
  });
}

// Receives the supplier chosen in the picker. Only code "2000", the one SceltaForn passes to
// SeekCF, is accepted, with 0; any other gets 1 and changes nothing.
int frmInpP::FornitoreRigaCF(const QString& code, const QVariant& party) {
  if (code != QLatin1String("2000")) return 1;
  // written once the picker has closed: no box over it, no transaction under it
  fornitoreScelto_ = party;
  // Kept apart from the value, so that SceltaForn can tell a choice from a picker closed without
  // one.
  sceltaFornitore_ = true;
  return 0;
}

// Only stores the chosen condition; FornitoriArticolo writes it after SeekAF returns.
void frmInpP::CondizioneScelta(int condizione, int lista, const Denaro& ultimoPrezzo) {
  condizioneScelta_ = CondizioneSceltaP{condizione, lista, ultimoPrezzo};
  sceltaCondizione_ = true;
}

void frmInpP::SceltaForn() {
  ErrSection s(QStringLiteral("Sect. SceltaForn()"));
  s.run([&] {
    if (!RigaCorrente(DatMovv)) return 0;
    Errore errore;
    const CondizioneSql lista = ElencoFornitoriOForn(ContestoDaGlobali(), errore);
    if (errore.presente()) return VisErrore(errore);
    // a line with another supplier asks for a new run before the lines are released again
    Pronto();
    // Both are reset before the picker opens, or an earlier choice would be applied to this line
    // if the user picks nothing now.
    sceltaFornitore_ = false;
    fornitoreScelto_ = QVariant();
    SeekCF(QStringLiteral("F"), QStringLiteral("2000"), &lista);
    if (!sceltaFornitore_) return 0;
    sceltaFornitore_ = false;
    const long fornitore = long(fornitoreScelto_.toLongLong());
    if (fornitore == 0) return 0;
    scriviRiga([fornitore](db::Connection& cn, const ContestoDitta& d, const RigaPianif& l, EsitoRigaPianif& o) {
      return CambiaFornitoreRigaPianif(cn, d, l, fornitore, o);
    });
    return 0;
  });
}

// The final `true` tells scriviRiga that a successful write removes the row, so it queries the
// lines again instead of resyncing a deleted one.
void frmInpP::CancellaRiga() {
  if (SSTab1_->Tab() != 1 || !RigaCorrente(DatMovv)) return;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  scriviRiga([](db::Connection& cn, const ContestoDitta& d, const RigaPianif& l, EsitoRigaPianif& o) { return CancellaRigaPianif(cn, d, l, o); },
             true);
}

void frmInpP::VisAnagArt() {
  MainFrame* m = Zero();
  if (!m || !m->MainBar() || !RigaCorrente(DatMovv)) return;
  // the article card is open already: its menu tool is disabled
  Tool* articoli = m->MainBar()->FindTool(QStringLiteral("Morvo"), QStringLiteral("Articoli"));
  if (!articoli || !articoli->Enabled()) return;
  VisPrdArt(QStringLiteral("PR"), new frmPrdArt, DatMovv->Recordset()->Value(QStringLiteral("CODART")).toString().trimmed(), m);
}

void frmInpP::FornitoriArticolo() {
  if (!RigaCorrente(DatMovv)) return;
  QString fornitore = QStringLiteral("0");
  sceltaCondizione_ = false;
  SeekAF(QStringLiteral("2000"), QStringLiteral("P"), QString(), QString::number(DatMovv->Recordset()->Value(QStringLiteral("NUMERO")).toLongLong()),
         fornitore, true);
  if (sceltaCondizione_) {
    sceltaCondizione_ = false;
    // Copied to a local, so the lambda carries its own condition and doesn't depend on the member
    // while the write runs.
    const CondizioneSceltaP c = condizioneScelta_;
    scriviRiga([c](db::Connection& cn, const ContestoDitta& d, const RigaPianif& l, EsitoRigaPianif& o) {
      return CondizioneRigaPianif(cn, d, l, c, o);
    });
  }
  // Reached without a choice too, so the supplier's name is reloaded in either case.
  VisForn();
}

// Takes the current line's supplier and gives it to the plan's open lines of the selected type. It
// bypasses scriviRiga, as many rows change and the whole set must be read again.
void frmInpP::StessoForn() {
  ErrSection s(QStringLiteral("Sect. StessoForn()"));
  s.run([&] {
    if (!RigaCorrente(DatMovv)) return 0;
    const long fornitore = long(DatMovv->Recordset()->Value(QStringLiteral("CODICE_CF")).toLongLong());
    if (fornitore == 0) {
      MsgBox(DizionMsg(707), vbInformation, kMorvo);
      return 0;
    }
    if (MsgBox(DizionMsg(708), vbYesNo | vbQuestion, kMorvo) != vbYes) return 0;
    // Same rule as TipoElab: 0 when Check5 is on, otherwise the list position plus one, held
    // between 1 and 3. Position 0 gives 1, 2 gives 3, and no selection (-1) gives 1.
    const int tipo = Check5->isChecked() ? 0 : std::min(3, std::max(0, Combo1_->currentIndex()) + 1);
    EsitoStessoForn out;
    int r = 0;
    {
      PointerGuard hourglass(PointerGuard::Hourglass);
      r = StessoFornitorePianif(*Catalogo::Produz().connessione(), ContestoDaGlobali(), Impostazioni(), tipo, fornitore, out);
    }
    if (r != 0) return VisErrore(out.errore);
    if (out.rifiuto != 0) {
      MsgBox(out.testoRifiuto.isEmpty() ? DizionMsg(out.rifiuto) : out.testoRifiuto, vbInformation, kMorvo);
      return 0;
    }
    // the lines read again, on the line the user stood on
    const int sqz = DatMovv->Recordset()->Value(QStringLiteral("SQZ")).toInt();
    DatMovv->Refresh();
    auto& rs = *DatMovv->Recordset();
    if (rs.RecordCount() > 0) {
      // Find searches forward from the current row, so it has to start at the first.
      rs.MoveFirst();
      rs.Find(QStringLiteral("SQZ = %1").arg(sqz));
      // If the line is no longer in the set, Find ends past the last row; the first row is taken
      // so that the grid has a current line.
      if (rs.Eof()) rs.MoveFirst();
    }
    return 0;
  });
}

// Opens on the current line even when the plan isn't held; `editabile` is then false.
void frmInpP::Varianti() {
  if (!RigaCorrente(DatMovv)) return;
  bool editabile = Bloccato();
  VisDetRigVxx(new frmDetRigVxx, this, 2000, nullptr, DatMovv, editabile);
}
