// The behaviour of the warehouse-document window's kinds: the card's states and tools,
// the list's searches, "Crea" and "Cancella", and the menu tools it gives back. The
// tabs, the lock of the header, the keys and the window's life are the document
// windows' base (documents/windows/FinestraDocumento.h); the controls are laid out in
// frmPrdMovForm.cpp; the operations are functions of warehouse/engine/MdPrdMov.h, each
// on a connection in one transaction.
#include "warehouse/windows/frmPrdMov/frmPrdMov.h"

#include <QKeyEvent>
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/windows/ChiediERipeti.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "documents/engine/MdDocHelp.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/windows/MdEsporta.h"
#include "documents/engine/MdAllegati.h"
#include "lookup/windows/dialogs/frmSqlM.h"
#include "core/windows/MdApri.h"
#include "stock/windows/VisScarica.h"
#include "warehouse/engine/MdPrdMov.h"
#include "warehouse/windows/GestSelettori.h"
#include "warehouse/windows/InterfacceMagazzino.h"

using namespace morvo;

frmPrdMov::~frmPrdMov() { unload(); }

// ---- The base's hooks ----------------------------------------------------------------

CondizioneSql frmPrdMov::SchedaDi(qlonglong key) const { return SchedaMov(ContestoDaGlobali(), Kind, SpcBoll, key); }

CondizioneSql frmPrdMov::RigheDi(qlonglong key) const { return RigheDocumentoMov(ContestoDaGlobali(), Kind, SpcBoll, key); }

CondizioneSql frmPrdMov::ElencoAttuale() const {
  return filtro_.sql.isEmpty() ? SqlFAD0 : ElencoMov(ContestoDaGlobali(), Kind, SpcBoll, filtro_, true, altreTabelle_);
}

void frmPrdMov::SenzaDocumento(db::Recordset& lista) {
  if (!CnfFastExe) lista.MoveLast();
}

// The party tools work on the card only.
void frmPrdMov::SchedaInApertura() {
  for (int id : {0, 1, 2}) ActiveBar21->ToolById(id)->SetEnabled(true);
}

// Totals being recomputed show as they were left.
bool frmPrdMov::TotaliAllApertura() const { return !check2->isChecked(); }

void frmPrdMov::SchedaChiusa() {
  for (int id : {0, 1, 2}) ActiveBar21->ToolById(id)->SetEnabled(false);
  parziale_ = false;
}

QVector<QPair<QString, QString>> frmPrdMov::StrumentiMenu() const {
  if (Kind == 2) return {{QStringLiteral("Produzione"), QStringLiteral("Movimenti")}};
  const QString nome = Kind == 12 ? QStringLiteral("D.D.T.") : Kind == 8 ? QStringLiteral("D.D.T. di Carico") : QStringLiteral("Fatture Accompagn.");
  return {{QStringLiteral("Documenti"), nome}, {QStringLiteral("zToolbar1"), nome}};
}

void frmPrdMov::TastoF3(QKeyEvent* e) {
  if (e->modifiers() & Qt::ShiftModifier) {
    if (Command3->isEnabled()) SceltaCFMov(QStringLiteral("F"));
  } else if (Command2->isEnabled()) {
    SceltaCFMov(QStringLiteral("C"));
  }
}

int frmPrdMov::Ferma(const QString& t) const {
  return t == QLatin1String("Crea") || t == QLatin1String("Cancella") || t == QLatin1String("Evasione") || t == QLatin1String("Stampa") ? 1 : 0;
}

bool frmPrdMov::DopoStrumento(Tool* t) const {
  // "Crea" stays off on the new document's card.
  return StrumentoAttivo(QStringLiteral("ActiveBarPrc"), t->Name()) && !SchedaAperta() &&
         !(t->Name() == QLatin1String("Crea") && check1->isChecked());
}

void frmPrdMov::RiempiDepositi() { GestDepp(barPP); }

void frmPrdMov::AbilitaDeposito(bool on) { GestDeppOnOff(barPP, Testa(), Righe(), on); }

// A field of the header loses the focus: its own check first.
bool frmPrdMov::VerificaCampo(QWidget* field) {
  if (field == MaskEdBox1 && !MaskEdBox1_Validate()) return false;
  if (field == MaskEdBox47 && !MaskEdBox47_Validate()) return false;
  if (auto* m = qobject_cast<MaskEdBox*>(field); m && m == MaskEdBox28 && m->DataChanged() && VrfNum(*m, Testa()->Value("NUMERO")) != 0)
    return false;
  if ((field == MaskEdBox28 || field == MaskEdBox29) && !MaskEdBox28_Validate()) return false;
  return true;
}

void frmPrdMov::VerSql(const QString& kind) {
  if (SchedaAperta() || lock_ || occupata_) return;
  ErrSection s(QStringLiteral("Sect. VerSql()"));
  s.run([&] {
    double n = 0;
    ReadNumber(MaskEdBox22->text(), n);
    // A number too large for the box is no number: nothing is searched by it.
    const long numero = n > 0 && n < 1e9 ? long(n) : 0;
    (void)kind;
    filtro_ = CondizioneVerSql(numero, MaskEdBox30->text(), MaskEdBox39->text());
    altreTabelle_.clear();
    check1->setChecked(!filtro_.sql.isEmpty());
    ApriElenco();
    StrumentiPerScheda(0);
    return 0;
  });
}

bool frmPrdMov::StatoStrumento(int id, int tab, bool on) const {
  if (tab == 1) {
    // On the card: the row search, the print, the fulfilment, "Conto Lav." and
    // "Recup. Num.".
    if (id == 0 || id == 1 || id == 3 || (id >= 6 && id <= 9) || id == 11 || id == 12) on = false;
    if (id == 2 || id == 14 || id == 4 || id == 5 || id == 10) on = true;
  } else {
    if (id == 0) on = !check1->isChecked();
    if (id == 3) on = Kind == 2;
    if (id == 1 || id == 4 || id == 5 || (id >= 6 && id <= 9) || id == 10 || id == 11 || id == 12) on = true;
    if (id == 2 || id == 14) on = false;
  }
  return on;
}

void frmPrdMov::StrumentiAltriPerScheda(int tab) {
  if (tab == 0)
    for (int id : {0, 1, 2}) ActiveBar21->ToolById(id)->SetEnabled(false);
}

void frmPrdMov::ActiveBarPrc_ComboSelChange(Tool* t) {
  if (!Tag.startsWith(QLatin1String("D.D.T.")) || t->Name() != QLatin1String("Bollettari")) return;
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ComboSelChange()"));
  s.run([&] {
    const QString b = t->Text().left(2).trimmed();
    if (b == QLatin1String("1") && SpcBoll.isEmpty()) return 0;
    const long codice = b.toLong();
    SpcBoll = SuffissoLibro(codice);
    const ContestoDitta ditta = ContestoDaGlobali();
    StrAdo0 = SistemaStrAdo0(StrAdo0, TestaMov(ditta, Kind, SpcBoll));
    SqlFAD0 = ElencoMov(ditta, Kind, SpcBoll);
    ApriElenco();
    return 0;
  });
}

void frmPrdMov::OnOff(bool& enabled) {
  PointerGuard hourglass(PointerGuard::Hourglass);
  ErrSection s(QStringLiteral("Sect. OnOff()"));
  s.run([&] {
    db::Recordset* h = Testa();
    if (!h || h->RecordCount() == 0 || h->Eof() || h->Bof()) return 0;
    const auto t = [&](const char* f) { return h->Value(QLatin1String(f)).toString().trimmed().toUpper(); };
    const auto n = [&](const char* f) { return h->Value(QLatin1String(f)).toDouble(); };
    bool partial = false;
    // A document that still lacks its party or cause, or is fulfilled, opens only the
    // fields that complete it; a cause that needs no party asks for none.
    const bool senzaParte = t("CLFR_CAUS").isEmpty() && n("CODICE_CAUS") != 0 && !CheckEvs->isChecked();
    if (!senzaParte && (n("CODICE_CF") == 0 || n("CODICE_CAUS") == 0 || CheckEvs->isChecked())) {
      partial = enabled;
      enabled = false;
    }
    // An accompanying invoice whose registration is printed in the books stays as it is.
    if (Kind == 13 && enabled && !IsNuova()) {
      if (const int m = RegistrazioneStampataMov(*CnMov, ContestoDaGlobali(), *h); m != 0) {
        MsgBox(DizionMsg(m), vbInformation, kProgramTitle);
        enabled = false;
      }
    }
    if ((enabled || partial) && !BloccaPerModifica()) {
      enabled = false;
      return 0;
    }
    h = Testa();
    if (UtService) partial = true;
    parziale_ = partial && !enabled;
    DidascaliaScheda(enabled, partial);
    const bool evaso = CheckEvs->isChecked();
    for (QWidget* w : QList<QWidget*>{MaskEdBox35, CheckEvs, Text4, Text6, Text1, TextNom, TextNom1, Command10, Command2, Command3})
      w->setEnabled(enabled);
    for (TextBox* x : {Text4, Text6, Text1, TextNom, TextNom1, Text10, Text2}) x->setEnabled(true);
    AllineaPagamentoTestata();
    if (partial) CheckEvs->setEnabled(true);
    if (Kind == 13) Command10->setEnabled(false);
    // The party buttons, narrowed by the cause's side.
    const bool righe = Righe() && Righe()->RecordCount() > 0;
    bool parti = !evaso && (enabled || partial) && !((Kind == 2 || Kind == 8) && righe);
    Command2->setEnabled(parti);
    Command3->setEnabled(parti);
    if (parti) {
      const QString lato = t("CLFR_CAUS");
      if (lato == QLatin1String("C")) Command3->setEnabled(false);
      if (lato == QLatin1String("F")) Command2->setEnabled(false);
      if (lato != QLatin1String("X") && lato != QLatin1String("C") && lato != QLatin1String("F")) {
        Command2->setEnabled(false);
        Command3->setEnabled(false);
      }
    }
    // Number, bis and dates: the number only in partial editing or for the service
    // user; the date as the card.
    for (MaskEdBox* m : {MaskEdBox28, MaskEdBox29, MaskEdBox1, MaskEdBox47}) m->setEnabled(false);
    if (UtService || (partial && !evaso)) {
      // A new number is carried into everything that names the document (CambNum).
      if (Kind != 2) MaskEdBox28->setEnabled(true);
      MaskEdBox1->setEnabled(true);
      if (Kind != 13) Command10->setEnabled(true);
      if (Kind != 12 && Kind != 13) MaskEdBox35->setEnabled(true);
    } else {
      MaskEdBox1->setEnabled(enabled);
    }
    if (Kind == 13 && MaskEdBox1->isEnabled()) MaskEdBox47->setEnabled(true);
    if (MaskEdBox28->isEnabled()) MaskEdBox29->setEnabled(true);
    // A register movement is found by its cause and reference: its reference stays.
    if (Kind == 2 && n("FISCMG") != 0) MaskEdBox35->setEnabled(false);
    abilitaRighe(enabled);
    for (int id : {0, 1, 2}) {
      Tool* x = ActiveBar21->ToolById(id);
      x->SetEnabled((enabled || partial) && !evaso && StrumentoAttivo(QStringLiteral("ActiveBar21"), x->Name()));
    }
    return 0;
  });
}

// ---- Creating and deleting ------------------------------------------------------------------

void frmPrdMov::CreaMov() {
  Tool* t = barPrc->ToolById(0);
  if (SchedaAperta() || check1->isChecked()) return;
  (void)t;
  const ContestoDitta ditta = ContestoDaGlobali();
  ErrSection s(QStringLiteral("Sect. CreaMov()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    OpzioniCreaMov o;
    Tool* recupera = barPrc->ToolById(10);
    o.recupera = recupera && recupera->Visible() && recupera->Checked();
    if (db::Recordset* h = Testa(); NumeroDocCorrente() != 0) {
      const QString tipo = h->Value(QStringLiteral("TIPO_CAUS")).toString().trimmed().toUpper();
      const QString clfr = h->Value(QStringLiteral("CLFR_CAUS")).toString().trimmed().toUpper();
      o.correnteCarico = tipo == QLatin1String("C") || (clfr == QLatin1String("F") && tipo == QLatin1String("X"));
    }
    const DocumentoMov d = ::CreaMov(*CnMov, ditta, Kind, SpcBoll, o, &ContabilitaFattureMov);
    if (d.rifiuto != 0) {
      // The journal refused the new invoice: nothing was written, the number is free.
      MostraAvvisi(d);
      return 0;
    }
    if (recupera) recupera->SetChecked(false);
    DataRif = d.dataRif;
    MostraAvvisi(d);
    if (!SchedaNuova(d.numeroDoc)) return 0;
    if (MaskEdBox1->isEnabled()) {
      MaskEdBox1->setFocus();
      MaskEdBox1->setSelection(0, 8);
    }
    return 0;
  });
}

void frmPrdMov::CancMov() {
  if (SchedaAperta()) return;
  db::Recordset* h = Testa();
  const qlonglong key = NumeroDocCorrente();
  if (key == 0) {
    MsgBox(DizionMsg(5), vbInformation, kProgramTitle);
    return;
  }
  // Every question before anything is touched; the deletion then is one transaction.
  if (h->Value(QStringLiteral("RUNDOC")).toDouble() != 0) {
    MsgBox(DizionMsg(67), vbInformation, kProgramTitle);
    return;
  }
  const ContestoDitta ditta = ContestoDaGlobali();
  if (Kind != 2 && h->RecordCount() > 1 && h->AbsolutePosition() == 1 && MsgBox(DizionMsg(531), vbYesNo | vbQuestion, kProgramTitle) != vbYes)
    return;
  if (Kind == 2 && h->Value(QStringLiteral("FISCMG")).toDouble() != 0 && MsgBox(DizionMsg(440), vbYesNo | vbQuestion, kProgramTitle) != vbYes)
    return;
  if (MsgBox(DizionMsg(985), vbYesNo | vbQuestion, kProgramTitle) != vbYes) return;
  ErrSection s(QStringLiteral("Sect. CancMov()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    IngressoCanc in;
    EsitoCancMov out;
    // The reversal's question asked, then the failure, the refusal or the notices told.
    const int esito = ChiediERipeti(in.risposte, out, [&] {
      return ::CancMov(Catalogo::Articoli().info(), ditta, Kind, SpcBoll, key, in, out, &ContabilitaFattureMov);
    });
    if (esito != 0) return 0;
    // The attachment files go once their rows are gone for good.
    CancellaFileAllegati(out.fileAllegati);
    ApriElenco();
    bookmark_ = QVariant();
    if (Testa() && Testa()->RecordCount() > 0) bookmark_ = Testa()->Bookmark();
    return 0;
  });
}

void frmPrdMov::RicercaMov() {
  if (SchedaAperta()) return;
  const QString kSlot = QStringLiteral("Duecento");
  QPointer<frmSqlM> d = new frmSqlM(this);
  ErrSection s(QStringLiteral("Sect. RicercaMov()"));
  s.run([&] {
    CollForm.Add(d, kSlot);
    d->Tag = vrf->text();
    d->vrf->setText(vrf->text());
    d->setWindowTitle(DizionMsg(1220));
    const struct {
      DataControl* dc;
      QString sql;
    } liste[] = {{d->DatGrp, ListaGruppiMov()}, {d->DatSeekMv1, ListaCausaliMov()}};
    for (const auto& l : liste) {
      QString path = Catalogo::Varie().percorso(), sql = l.sql;
      std::shared_ptr<db::Connection> cn;
      std::shared_ptr<db::Recordset> rs;
      if (ApriDBAdo(d, l.dc, path, sql, cn, rs) != 0 || !d) return -1;
    }
    for (::DataCombo* c : {d->DBCombo2, d->DBCombo4}) c->Riempi();
    // The fields each kind searches by.
    if (Kind == 2 || Kind == 8) {
      d->Cmd4->setEnabled(false);
      d->Cmd44->setEnabled(false);
    }
    if (Kind == 13) d->Cmd32->setEnabled(false);
    d->MaskEdBox9->setEnabled(Kind != 2);
    d->Cmd6->setEnabled(Kind != 2);
    d->Opt7->setEnabled(false);
    d->Opt11->setEnabled(false);
    d->MaskEdBox7->setEnabled(false);
    if (Kind == 2) d->Opt16->setEnabled(false);
    d->MaskEdBox6->setEnabled(Kind != 2);
    d->Check4->setEnabled(Kind != 2);
    d->SpcTB = SpcTB + SpcBoll + AnnoSfx;
    ShowModal(d);
    if (d && d->Confermato(vrf->text())) {
      const QString condizione = d->ActiveBarPrc->Tag.trimmed();
      const QString caption = d->windowTitle();
      filtro_ = {condizione, d->Parametri()};
      // The party master only as the dialog itself names it.
      altreTabelle_ = !condizione.isEmpty() && caption.startsWith(QLatin1String("***, ")) && caption.mid(5) == d->TabellaAnagrafica()
                          ? caption.mid(5)
                          : QString();
      check1->setChecked(!condizione.isEmpty());
      ApriElenco();
      StrumentiPerScheda(0);
      bookmark_ = QVariant();
      if (Testa() && Testa()->RecordCount() > 0) bookmark_ = Testa()->Bookmark();
    }
    return 0;
  });
  if (d) {
    if (CollForm.Find(kSlot) == d) CollForm.Remove(kSlot);
    delete d.data();
  }
  activateWindow();
}

void frmPrdMov::Scarica() {
  if (Kind != 2) return;
  QString text;
  ElabScarr(2, text, datMov);
  ApriElenco();
}

void frmPrdMov::Esporta(int kind) { EsportaElenco(datMov, QStringLiteral("Moviment.rpt"), kind, QStringLiteral(", TOTIVA, TIPO, CAMBIO")); }

