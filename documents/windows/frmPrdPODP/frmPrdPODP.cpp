// The behaviour of the commercial conditions: the payment change with its schedule,
// the excluded months, the instalments edited by hand, the blocked flag, the agents,
// the goods group, the price parameters and the last-sale-price flag.
#include "documents/windows/frmPrdPODP/frmPrdPODP.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "core/engine/Catalogo.h"
#include "core/windows/ChiediERipeti.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdErr.h"
#include "documents/engine/MdCalcPg.h"
#include "documents/engine/MdSatellitiDoc.h"
#include "documents/windows/SatellitiDocumento.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/engine/MdStdVal.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/engine/RigaCF.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
// User actions in the window become writes to the header's current row plus a call to Segna, which
// is how VisPrdPODP learns afterwards that something changed. Bound controls are written by
// RegistraCampo when toggled or when left through Lascia; the instalment dates are not bound and
// are copied by MostraScadenze and VerifTTSC. Payment items are not written here: DBCombo2_Click
// and Scarica queue them in Lavori for the caller's save. Scarica has to run after the window
// closes, since it queues the hand edits noted in Frame2Tag.
const QString kMorvo = QStringLiteral("Morvo");
// Twips per pixel at 96 dots per inch (1440 / 96): SettaDim turns 10260 into 684 pixels and 15000
// into 1000.
constexpr int kTwips = 15;

bool tra(int k, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), k) != l.end(); }

// The digits of a date text ("15/05/24" and "15-05-24" read the same).
QString cifre(const QString& t) {
  QString d;
  for (QChar c : t)
    if (c.isDigit()) d += c;
  return d;
}
}  // namespace

// Qt's clicked and activated signals do not fire on setChecked or setCurrentIndex, so selecting an
// option or a month from code does not write back to the header through these connections.
void frmPrdPODP::collega() {
  connect(DBCombo2, &DataCombo::Click, this, [this](int i) { DBCombo2_Click(i); });
  connect(Combo8, QOverload<int>::of(&QComboBox::activated), this, [this] { ElabCombo89(QStringLiteral("1"), Combo8, MaskEdBox3); });
  connect(Combo9, QOverload<int>::of(&QComboBox::activated), this, [this] { ElabCombo89(QStringLiteral("2"), Combo9, MaskEdBox44); });
  connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
  connect(Check12, &QCheckBox::clicked, this, [this] { Check12_Click(); });
  connect(DBComboAg1, &DataCombo::Click, this, [this](int i) { Agente(DBComboAg1, "CODICE_AG", i); });
  connect(DBComboAg2, &DataCombo::Click, this, [this](int i) { Agente(DBComboAg2, "CODICE_AG1", i); });
  connect(DBComboAg1, &DataCombo::DoubleClick, this, [this] {
    if (!DBComboAg1->Text().trimmed().isEmpty()) azzera(QStringLiteral("CODICE_AG"));
  });
  connect(DBComboAg2, &DataCombo::DoubleClick, this, [this] {
    if (!DBComboAg2->Text().trimmed().isEmpty()) azzera(QStringLiteral("CODICE_AG1"));
  });
  connect(Command13, &QPushButton::clicked, this, [this] { gruppo(); });
  // Mark-up (0) or discount (1), while the window is shown.
  connect(Option1, &QRadioButton::clicked, this, [this] {
    if (!isVisible() || !Testa()) return;
    Testa()->SetValue(QStringLiteral("RICARSCON"), 0);
    Segna();
  });
  connect(Option2, &QRadioButton::clicked, this, [this] {
    if (!isVisible() || !Testa()) return;
    Testa()->SetValue(QStringLiteral("RICARSCON"), 1);
    Segna();
  });
  // The flags and lists bound to the header: written as they change.
  for (CheckBox* c : {Check1, Check7, Check10, Check8, Check11, Check9})
    connect(c, &QCheckBox::clicked, this, [this, c] {
      RegistraCampo(DatMov(), c);
      Segna();
    });
  for (ComboVoci* c : {Combo2, Combo5})
    connect(c, QOverload<int>::of(&QComboBox::activated), this, [this, c] {
      RegistraCampo(DatMov(), c);
      Segna();
    });
  Text3->installEventFilter(this);
  Text7->installEventFilter(this);
}

// Returning true consumes the double-click, even after a No to the question; when the conditions
// fail the event goes on to the base class.
bool frmPrdPODP::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick) {
    // The goods group and, for a party master, its payment code cleared.
    if (o == Text3 && Command13->isEnabled() && !Text3->text().trimmed().isEmpty()) {
      if (MsgBox(DizionMsg(230), vbYesNo | vbQuestion, kMorvo) == vbYes && Testa()) {
        // Code and description are cleared together, so the header cannot keep a group name
        // without its code.
        Testa()->SetValue(QStringLiteral("CODICE_MRC"), QVariant());
        Testa()->SetValue(QStringLiteral("GRUPPO_MRC"), QString());
        Rileggi();
        Segna();
      }
      return true;
    }
    // A blocked payment has DBCombo2 disabled, so its code cannot be cleared this way either.
    if (o == Text7 && (Tipo() == 50 || Tipo() == 51) && Testa() && Testa()->Value(QStringLiteral("CODICE_PAG")).toInt() > 0 &&
        DBCombo2->isEnabled()) {
      azzera(QStringLiteral("CODICE_PAG"));
      return true;
    }
  }
  return SatelliteDocumento::eventFilter(o, e);
}

// The value is compared before and after AzzeraCampo, so the header is marked only when the field
// really changed.
void frmPrdPODP::azzera(const QString& field) {
  db::Recordset* h = Testa();
  if (!h) return;
  const QVariant before = h->Value(field);
  AzzeraCampo(field, *h);
  Rileggi();
  if (h->Value(field) != before) Segna();
}

// The outcome of the search is read from the header: if CODICE_MRC is the same afterwards, nothing
// was chosen and the header is not marked.
void frmPrdPODP::gruppo() {
  QString title = QStringLiteral("*Duecento*Gruppo");
  const QVariant before = Testa() ? Testa()->Value(QStringLiteral("CODICE_MRC")) : QVariant();
  SeekXXX(title, this);
  Rileggi();
  if (Testa() && Testa()->Value(QStringLiteral("CODICE_MRC")) != before) Segna();
}

// The opening call forces the annotation panel shut whatever the tool's state. Later calls follow
// the tool's tick, so ToolClick has to reverse it before calling here.
void frmPrdPODP::SettaDim(bool iniziale) {
  ErrSection s(QStringLiteral("Sect. SettaDim()"));
  s.run([&] {
    Tool* t = ActiveBar31->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Annotaz"));
    if (iniziale || !t->Checked()) {
      t->SetChecked(false);
      larghezza_ = 10260;
      Area->hide();
    } else {
      larghezza_ = 15000;
      Area->show();
    }
    resize(larghezza_ / kTwips, height());
    if (QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen())
      move((sc->availableGeometry().width() - width()) / 2, y());
    return 0;
  });
}

// Months are stored from 1 and list positions start at 0: a stored 8 selects entry 7, while a null
// reads as 0 and leaves the list without a selection.
void frmPrdPODP::ElabCombo89x() {
  ErrSection s(QStringLiteral("Sect. ElabCombo89x()"));
  s.run([&] {
    Combo8->setCurrentIndex(-1);
    Combo9->setCurrentIndex(-1);
    db::Recordset* h = Testa();
    if (!h) return 0;
    const int m1 = h->Value(QStringLiteral("MESIESCL1")).toInt(), m2 = h->Value(QStringLiteral("MESIESCL2")).toInt();
    if (m1 > 0) Combo8->setCurrentIndex(m1 - 1);
    if (m2 > 0) Combo9->setCurrentIndex(m2 - 1);
    return 0;
  });
}

// Moves the payment list to the header's code without reopening it. It returns at once if the list
// already stands there; otherwise it walks from the first row, and a code missing from the list
// leaves it at Eof.
void frmPrdPODP::AllineaPagamento() {
  const auto& p = DatPagam->Recordset();
  db::Recordset* h = Testa();
  if (!h || !p || !p->IsOpen() || p->RecordCount() == 0) return;
  const QVariant code = h->Value(QStringLiteral("CODICE_PAG"));
  if (!p->Eof() && !p->Bof() && StessoValore(p->Value(QStringLiteral("CODICE_PAG")), code)) return;
  p->MoveFirst();
  while (!p->Eof() && !StessoValore(p->Value(QStringLiteral("CODICE_PAG")), code)) p->MoveNext();
}

void frmPrdPODP::PrimaAttivazione() {
  Tag = QStringLiteral("*");
  db::Recordset* h = Testa();
  // A blocked header opens with its payment list closed, the state Check2_Click leaves after a
  // confirmed tick.
  if (Check2->Value() == 1) DBCombo2->setEnabled(false);
  const int k = Tipo();
  if (k == 50 || k == 51) {
    Tool* t = ActiveBar31->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Annotaz"));
    if (t->Visible()) t->SetVisible(false);
  }
  if (h && tra(k, {10, 11, 13, 14, 33}) && !h->Value(QStringLiteral("SCADDAT1")).isNull()) MostraScadenze();
}

void frmPrdPODP::MostraScadenze() {
  db::Recordset* h = Testa();
  if (!h) return;
  for (int i = 0; i < 5; ++i) {
    Scadenze()[i]->SetText(cifre(Testo(h->Value(QStringLiteral("SCADDAT%1").arg(i + 1)))));
    // The box was filled by code, so the changed flag is dropped to keep this from counting as a
    // user's edit.
    Scadenze()[i]->SetDataChanged(false);
  }
}

void frmPrdPODP::ToolClick(Tool* tool) {
  if (tool->Name() == QLatin1String("Annotaz")) {
    tool->SetChecked(!tool->Checked());
    SettaDim(false);
    return;
  }
  SatelliteDocumento::ToolClick(tool);
}

// ---- The payment ----------------------------------------------------------------------

void frmPrdPODP::DBCombo2_Click(int index) {
  ErrSection s(QStringLiteral("Sect. DBCombo2_Click()"));
  s.run([&] {
    db::Recordset* h = Testa();
    if (!h || index < 0) return 0;
    const int k = Tipo();
    // A kind 11 header flagged PREFATTURA keeps its payment: the message is shown and CambioPagam
    // is not reached.
    if (k == 11 && h->HasField(QStringLiteral("PREFATTURA")) && Vero(h->Value(QStringLiteral("PREFATTURA")))) {
      MsgBox(DizionMsg(97), vbInformation, kMorvo);
      Segna();
      return 0;
    }
    const QVariant oldCode = h->Value(QStringLiteral("CODICE_PAG"));
    const QVariant oldType = k == 50 || k == 51 ? QVariant() : h->Value(QStringLiteral("TIPO"));
    const QVariant oldCharge = h->HasField(QStringLiteral("INCASSO")) ? h->Value(QStringLiteral("INCASSO")) : QVariant();
    const QString kind = QString::number(k);
    CambioPagam(kind, *h, DatPagam, DBCombo2);
    // The window's own list keeps every payment: it is walked to the header's, never
    // opened again on that one payment alone.
    if (k != 3000 && k != 3001) AllineaPagamento();
    // Each switch covers one side: for kind 11 only CnfNoScPgFr stops the recalculation, for kind
    // 10 only CnfNoScPgCl.
    const bool sales = k != 11 && CnfNoScPgCl;
    const bool purchases = k == 11 && CnfNoScPgFr;
    if (tra(k, {10, 11, 13, 14, 33}) && !sales && !purchases) {
      IngressoCalcPg in;
      in.codice = kind;
      in.numero = h->Value(QStringLiteral("NUMERO")).toLongLong();
      in.data = Testo(h->Value(QStringLiteral("DATA")));
      in.codiceCF = h->Value(QStringLiteral("CODICE_CF")).toLongLong();
      in.nominCF = Testo(h->Value(QStringLiteral("NOMIN_CF")));
      in.codicePag = DatPagam->Recordset()->Value(QStringLiteral("CODICE_PAG")).toLongLong();
      in.codicePagPrima = oldCode.toLongLong();
      in.tipoPrima = Testo(oldType);
      // TOTXXX and TOTIVA are added, so 100.00 and 22.00 give 122.00; the 22.00 is also passed on
      // its own below.
      in.importo = Denaro::DaValore(h->Value(QStringLiteral("TOTXXX"))) + Denaro::DaValore(h->Value(QStringLiteral("TOTIVA")));
      in.iva = Denaro::DaValore(h->Value(QStringLiteral("TOTIVA")));
      if (!h->Value(QStringLiteral("TOTIND")).isNull()) in.alternativo = Denaro::DaValore(h->Value(QStringLiteral("TOTIND")));
      in.testa = h;
      in.acquisti = k == 11 ? 2 : 0;
      in.scrivi = false;
      EsitoCalcPg out;
      const ContestoDitta ditta = ContestoDaGlobali();
      OpzioniChiedi chiedi;
      chiedi.mostra = false;  // the error once the header is put back
      // The calculation can run more than once, with the answers gathered in in.risposte feeding
      // the next attempt. Each attempt opens its own transaction, and nothing here commits it.
      const int r = ChiediERipeti(in.risposte, out, [&] {
        // The locks of the old items are checked now; the items are written with the
        // header's save.
        PointerGuard hourglass(PointerGuard::Hourglass);
        auto cn = Catalogo::Anni().connessione();
        db::Transaction tx(*cn);
        return CalcPg(*cn, ditta, in, out);
      }, chiedi);
      if (r != 0) {
        // Nothing of the new payment stays: the header keeps the items it has.
        h->SetValue(QStringLiteral("CODICE_PAG"), oldCode);
        if (k != 50 && k != 51) h->SetValue(QStringLiteral("TIPO"), oldType);
        if (h->HasField(QStringLiteral("INCASSO"))) h->SetValue(QStringLiteral("INCASSO"), oldCharge);
        AllineaPagamento();
        Rileggi();
        VisErrore(out.errore);
        return 0;
      }
      // An interruption is not an error. If it left the old code in the header, a charge set for
      // the new payment would no longer match, so the old charge returns as well.
      if (out.interrotto && h->Value(QStringLiteral("CODICE_PAG")) == oldCode && h->HasField(QStringLiteral("INCASSO")))
        h->SetValue(QStringLiteral("INCASSO"), oldCharge);
      // A refused question may have put the old payment back into the header.
      if (out.interrotto) AllineaPagamento();
      if (!out.interrotto) Lavori.aggiungi(out.piano);
      Rileggi();
      // The date boxes have no bound column and have to be refilled apart from Rileggi.
      MostraScadenze();
      for (int m : out.messaggi) MsgBox(DizionMsg(m), vbInformation, kMorvo);
      if (out.erroreFido.presente()) VisErrore(out.erroreFido);
      // With a new plan queued, the frame is closed so that its instalments cannot be edited by
      // hand on top of it.
      if (!out.interrotto && Frame2->isVisible() && Frame2->isEnabled()) Frame2->setEnabled(false);
    }
    Rileggi();
    Segna();
    return 0;
  });
}

// ---- Excluded months ---------------------------------------------------------------------

void frmPrdPODP::ElabCombo89(const QString& suffisso, QComboBox* mesi, MaskEdBox* giorno) {
  ErrSection s(QStringLiteral("Sect. ElabCombo89()"));
  s.run([&] {
    db::Recordset* h = Testa();
    const int pos = mesi->currentIndex();
    if (!h || pos < 0) return 0;
    const QString field = QStringLiteral("MESIESCL") + suffisso;
    const QVariant now = h->Value(field);
    if (!now.isNull() && now.toInt() == pos + 1) return 0;
    h->SetValue(field, pos == 12 ? QVariant() : QVariant(pos + 1));
    Segna();
    QApplication::processEvents();
    if (giorno->isEnabled()) giorno->setFocus();
    return 0;
  });
}

// ---- Instalments edited by hand ------------------------------------------------------------

int frmPrdPODP::VerifTTSC(int modo, MaskEdBox* box) {
  int result = 0;
  ErrSection s(QStringLiteral("Sect. VerifTTSC()"));
  s.run([&] {
    db::Recordset* h = Testa();
    if (!h) return 0;
    const int n = box->Tag.toInt();
    const QString dateField = QStringLiteral("SCADDAT%1").arg(n);
    if (modo == 1 && !box->DataChanged()) return 0;
    if (modo == 2 && cifre(box->Text()) == cifre(Testo(h->Value(dateField)))) return 0;
    if (modo == 1) {
      if (VrfNum(*box, h->Value(box->DataField())) != 0) {
        result = -1;
        return 0;
      }
      RegistraCampo(DatMov(), box);
    } else {
      // A date that is no date changes nothing: the box shows the instalment's again.
      if (!VrfData(*box, false, 0, -1)) {
        box->SetText(cifre(Testo(h->Value(dateField))));
        box->SetDataChanged(false);
        result = -1;
        return 0;
      }
      const QString d = cifre(box->ClipText());
      // Six digits are stored with slashes, 150524 as 15/05/24; any other length, such as an
      // emptied box, stores an empty text.
      h->SetValue(dateField, d.size() == 6 ? d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.right(2) : QString());
    }
    // Scarica looks for this mark; without it the edit would stay in the header and not be queued.
    Frame2Tag = QStringLiteral("*");
    // A hand edit also blocks the header, but only where set-up enabled Check2, that is on invoice
    // kinds not counted as new.
    if (Check2->isEnabled() && !Vero(h->Value(QStringLiteral("BLOC")))) {
      h->SetValue(QStringLiteral("BLOC"), 1);
      Check2->ShowValue(1);
    }
    Segna();
    return 0;
  });
  return result;
}

// The instalments are read back from the header, so several edits are queued in one go. Clearing
// the mark makes a second call do nothing.
void frmPrdPODP::Scarica() {
  if (Frame2Tag != QLatin1String("*")) return;
  ErrSection s(QStringLiteral("Sect. CalcDocScPr()"));
  s.run([&] {
    db::Recordset* h = Testa();
    if (h && tra(Tipo(), {10, 11, 13, 14, 33, 38})) Lavori.aggiungi(RateDellaTesta(QString::number(Tipo()), *h));
    Frame2Tag.clear();
    return 0;
  });
}

// ---- Blocked flag, agents, last sale prices ---------------------------------------------------

void frmPrdPODP::Check2_Click() {
  if (!isVisible()) return;
  ErrSection s(QStringLiteral("Sect. Check2_Click()"));
  s.run([&] {
    if (Check2->isEnabled()) DBCombo2->setEnabled(true);
    if (Check2->Value() == 1) {
      if (MsgBox(DizionMsg(1528) + QStringLiteral(", ") + DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) {
        Check2->SetValue(0);
      } else {
        DBCombo2->setEnabled(false);
        Segna();
      }
    } else {
      Segna();
    }
    RegistraCampo(DatMov(), Check2);
    return 0;
  });
}

// Serves both agent lists. They share DatAgenti, so the code comes from its CODICE_AG column
// either way, and campo names the header column that receives it. A position the list cannot move
// to changes nothing.
void frmPrdPODP::Agente(DataCombo* lista, const char* campo, int index) {
  ErrSection s(QString::fromLatin1(lista == DBComboAg1 ? "Sect. DBComboAg1_Click()" : "Sect. DBComboAg2_Click()"));
  s.run([&] {
    db::Recordset* h = Testa();
    if (!h || index < 0 || !lista->MoveRowSourceTo(index)) return 0;
    h->SetValue(QLatin1String(campo), DatAgenti->Recordset()->Value(QStringLiteral("CODICE_AG")));
    lista->SetDataChanged(false);
    Segna();
    return 0;
  });
}

// The flag is written only after any purge has succeeded. A refusal or an error puts the tick
// back, and the header keeps the flag it had.
void frmPrdPODP::Check12_Click() {
  ErrSection s(QStringLiteral("Sect. Check12_Click()"));
  s.run([&] {
    db::Recordset* h = Testa();
    if (!h || !h->IsOpen() || h->Eof() || h->Bof() || Tag == QLatin1String("Condizioni Commerciali")) return 0;
    const bool ticked = Check12->Value() == 1;
    if (ticked == Vero(h->Value(QStringLiteral("ULTVEND")))) return 0;
    // Only a customer's own record has last sale prices to purge; a document's flag
    // just changes.
    if (!ticked && Tipo() == 50) {
      if (MsgBox(DizionMsg(120), vbYesNo | vbQuestion, kMorvo) != vbYes) {
        Check12->SetValue(1);
        Check12->SetDataChanged(false);
        return 0;
      }
      Errore e;
      {
        PointerGuard hourglass(PointerGuard::Hourglass);
        // The purge runs at once on the articles connection; it does not wait in Lavori for the
        // header's save.
        CancellaUltimiPrezziCliente(*Catalogo::Articoli().connessione(), h->Value(QStringLiteral("CODICE")).toLongLong(),
                                    ContestoDaGlobali(), e);
      }
      if (VisErrore(e) != 0) {
        Check12->SetValue(1);
        Check12->SetDataChanged(false);
        return 0;
      }
    }
    RegistraCampo(DatMov(), Check12);
    Segna();
    return 0;
  });
}

// ---- Fields left ---------------------------------------------------------------------------

int frmPrdPODP::verifNumMod(MaskEdBox* box) {
  if (!box->DataChanged()) return 0;
  db::Recordset* h = Testa();
  if (VrfNum(*box, h ? h->Value(box->DataField()) : QVariant()) != 0) return -1;
  Segna();
  RegistraCampo(DatMov(), box);
  return 0;
}

// Picks the check by the box being left; controls other than mask boxes are just registered,
// without marking the header. A refusal returns false and puts the focus back on the field.
bool frmPrdPODP::Lascia(QWidget* field) {
  bool ok = true;
  ErrSection s(QStringLiteral("Sect. Validate()"));
  s.run([&] {
    auto* m = qobject_cast<MaskEdBox*>(field);
    db::Recordset* h = Testa();
    if (!m || !h) {
      RegistraCampo(DatMov(), field);
      return 0;
    }
    if (Importi().contains(m)) {
      ok = VerifTTSC(1, m) == 0;
    } else if (Scadenze().contains(m)) {
      ok = VerifTTSC(2, m) == 0;
    } else if (m == MaskEdBox2 || m == MaskEdBox1 || m == MaskEdBox33) {
      ok = verifNumMod(m) == 0;
    } else if (m == MaskEdBox17) {
      // An emptied box is ignored, so the header keeps its former value.
      if (m->text().trimmed().isEmpty() || !m->DataChanged()) return 0;
      if (VrfNum(*m, h->Value(m->DataField())) != 0) {
        ok = false;
        return 0;
      }
      RegistraCampo(DatMov(), m);
      const QVariant v = h->Value(m->DataField());
      if (!v.isNull()) {
        // Rounded after being stored, then shown again so that box and header agree: with
        // CnfNumDecD at 2, 1.234 becomes 1.23. A null stays null.
        h->SetValue(m->DataField(), Arrotonda(v, CnfNumDecD));
        m->ShowValue(h->Value(m->DataField()));
      }
      Segna();
    } else if (m == MaskEdBox3 || m == MaskEdBox44 || m == MaskEdBox45 || m == MaskEdBox35) {
      if (!m->DataChanged()) return 0;
      if (VrfNum(*m, h->Value(m->DataField())) != 0) {
        ok = false;
        return 0;
      }
      RegistraCampo(DatMov(), m);
      Segna();
    } else {
      // DataChanged is read before RegistraCampo, and a box left unchanged does not mark the
      // header.
      if (m->DataChanged()) Segna();
      RegistraCampo(DatMov(), m);
    }
    return 0;
  });
  if (!ok) field->setFocus();
  return ok;
}
