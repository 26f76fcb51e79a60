// The behaviour of the quote and order window's kinds: the card's states and tools,
// "Crea", "Duplica" and "Scarica", and the menu tools it gives back. The tabs, the
// lock of the header, the keys and the window's life are the document windows' base
// (documents/windows/FinestraDocumento.h); the controls are laid out in
// frmPrdPOForm.cpp; the operations are functions of warehouse/engine/MdPrdPO.h, each
// on a connection in one transaction.
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "documents/engine/MdDocHelp.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "stock/windows/VisScarica.h"
#include "warehouse/engine/MdPrdPO.h"
#include "warehouse/windows/GestSelettori.h"

using namespace morvo;

namespace {

bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

}  // namespace

frmPrdPO::~frmPrdPO() { unload(); }

// ---- The base's hooks ----------------------------------------------------------------

CondizioneSql frmPrdPO::SchedaDi(qlonglong key) const { return SchedaPO(Kind, key); }

CondizioneSql frmPrdPO::RigheDi(qlonglong key) const { return RigheDocumentoPO(Kind, key); }

// A document without its party edits nothing but the party.
bool frmPrdPO::ModificaPossibile() const { return !vuoto(Testa()->Value(QStringLiteral("NOMIN_CF"))); }

void frmPrdPO::SchedaInApertura() { Frame1->show(); }

void frmPrdPO::PrimaDelleRighe(qlonglong key) {
  if (codice() == 5) return;
  const LuceDocumento l = SemaforoDocumento(*CnMov, ContestoDaGlobali(), QString::number(codice()), RighePO(Kind), long(key));
  MostraSemaforo(Stoplight, l.immagine, l.suggerimento);
}

void frmPrdPO::SchedaChiusa() {
  Frame1->hide();
  evasoChiesto_ = parteMancante_ = false;
}

void frmPrdPO::SchedaLasciata() {
  // The mandatory fields of the header and rows, told and never refused.
  if (db::Recordset* h = Testa(); h && h->RecordCount() > 0 && !h->Eof() && !h->Bof()) {
    std::shared_ptr<db::Recordset> lavoro;
    const QString avviso = VrfCampTC0(ContestoDaGlobali(), *h, lavoro, RighePO(Kind), h->Value(QStringLiteral("NUMERO_DOC")).toString());
    if (!avviso.isEmpty()) MsgBox(avviso, vbInformation, kProgramTitle);
  }
}

QVector<QPair<QString, QString>> frmPrdPO::StrumentiMenu() const {
  if (Tag.endsWith(QLatin1String("Conferma"))) return {{QStringLiteral("M-4Altro"), QStringLiteral("Conf. Ord. Cliente")}};
  switch (Kind) {
    case 5: return {{QStringLiteral("Morvo"), QStringLiteral("Preventivi")}, {QStringLiteral("zToolbar1"), QStringLiteral("Preventivi")}};
    case 6:
      return {{QStringLiteral("Morvo"), QStringLiteral("Ordini Cliente")}, {QStringLiteral("zToolbar1"), QStringLiteral("Ordini Cliente")}};
    case 7:
      return {{QStringLiteral("Morvo"), QStringLiteral("Ordini Fornitore")}, {QStringLiteral("zToolbar1"), QStringLiteral("Ordini Fornitore")}};
    case 4000: return {{QStringLiteral("M-4Altro"), QStringLiteral("Rich. Off. Fornitore")}};
    default: return {};
  }
}

void frmPrdPO::TastoF3(QKeyEvent*) {
  if (Command2->isEnabled()) Command2_Click();
}

int frmPrdPO::Ferma(const QString& t) const { return t == QLatin1String("Duplica") || t == QLatin1String("Stampa") ? 2 : 0; }

bool frmPrdPO::DopoStrumento(Tool* t) const {
  // The card's print is the document form, not built yet.
  return StrumentoDelTipo(QStringLiteral("ActiveBarPrc"), t->Name()) && !(t->Name() == QLatin1String("Stampa") && SchedaAperta());
}

void frmPrdPO::RiempiDepositi() { GestDepp(barPP); }

void frmPrdPO::AbilitaDeposito(bool on) { GestDeppOnOff(barPP, Testa(), Righe(), on); }

// ---- The tools by the tab -----------------------------------------------------------------

bool frmPrdPO::StatoStrumento(int id, int tab, bool on) const {
  if (tab == 1) {
    if (id == 2 || id == 5) on = true;
    if ((id >= 0 && id <= 4 && id != 2) || (id >= 7 && id <= 11)) on = false;
    // The card's print is the document form, not built yet.
    if (id == 6) on = false;
  } else {
    if (id == 0) on = !check1->isChecked();
    if (id >= 1 && id <= 11 && id != 5 && id != 6) on = id != 2;
    if (id == 5) on = true;
    if (id == 6) on = true;
  }
  return on;
}

void frmPrdPO::StrumentiAltriPerScheda(int tab) {
  if (tab == 0) {
    // From the list the party is not changed; the other destination is looked at.
    for (int id : {1, 2, 5}) ActiveBar21->ToolById(id)->SetEnabled(false);
    ActiveBar21->ToolById(8)->SetEnabled(StrumentoAttivo(QStringLiteral("ActiveBar21"), QStringLiteral("Altra Destinazione")));
  }
  // The custom fields only on the card of a document not fulfilled.
  const db::Recordset* h = Testa();
  const bool evaso = h && h->RecordCount() > 0 && !h->Eof() && !h->Bof() && h->Value(QStringLiteral("RUNDOC")).toDouble() != 0;
  ActiveBar21->ToolById(6)->SetEnabled(tab == 1 && !evaso && StrumentoAttivo(QStringLiteral("ActiveBar21"), QStringLiteral("Altro")));
}

// ---- The card's states --------------------------------------------------------------------

void frmPrdPO::OnOff(bool& enabled) {
  PointerGuard hourglass(PointerGuard::Hourglass);
  ErrSection s(QStringLiteral("Sect. OnOff()"));
  s.run([&] {
    const bool chiesto = enabled;
    evasoChiesto_ = false;
    parteMancante_ = false;
    if (CheckEvs->isChecked()) {
      evasoChiesto_ = enabled;
      enabled = false;
    }
    if (chiesto && !BloccaPerModifica()) {
      enabled = false;
      return 0;
    }
    DidascaliaScheda(enabled, evasoChiesto_);
    db::Recordset* h = Testa();
    if (enabled && h && vuoto(h->Value(QStringLiteral("NOMIN_CF")))) {
      enabled = false;
      parteMancante_ = true;
    }
    // The header's fields, the party's blocks and codes.
    for (QWidget* w : QList<QWidget*>{MaskEdBox10, MaskEdBox29, MaskEdBox1, MaskEdBox18, Text11, CheckEvs, Text4, Text6, Text1,
                                      TextNom, TextNom1})
      w->setEnabled(enabled);
    // The name blocks stay clickable: a double click opens their address.
    for (TextBox* t : {Text4, Text6, Text1, TextNom, TextNom1}) t->setEnabled(true);
    AllineaPagamentoTestata();
    if (evasoChiesto_) CheckEvs->setEnabled(true);
    const bool senzaRighe = !Righe() || Righe()->RecordCount() == 0;
    const bool codiceZero = h && h->Value(QStringLiteral("CODICE_CF")).toDouble() == 0;
    Command2->setEnabled((enabled || parteMancante_) &&
                         (UtService || senzaRighe || IsNuova() || codiceZero || codice() == 5 || codice() == 6 || codice() == 4000));
    abilitaRighe(enabled);
    for (int id : {1, 2, 5}) {
      Tool* t = ActiveBar21->ToolById(id);
      t->SetEnabled(enabled && StrumentoAttivo(QStringLiteral("ActiveBar21"), t->Name()));
    }
    return 0;
  });
}

void frmPrdPO::abilitaRighe(bool on) {
  FinestraDocumento::abilitaRighe(on);
  for (Tool* t : ActiveBarPP1->Bands(QStringLiteral("Principale"))->tools())
    if (t->kind() != Tool::Separator) t->SetEnabled(on && StrumentoDelTipo(QStringLiteral("ActiveBarPP1"), t->Name()));
}

// The e-invoice data of a row serve the customer orders.
bool frmPrdPO::StrumentoRigaDelTipo(const QString& name) const { return !(name == QLatin1String("FatturaElettronica") && codice() != 6); }

QWidget* frmPrdPO::BarraRigheAltra() { return ActiveBarPP1->ToolBarOf(QStringLiteral("Principale"), Frame100); }

// A field of the header loses the focus: its own check first.
bool frmPrdPO::VerificaCampo(QWidget* field) {
  if (field == MaskEdBox18 && !MaskEdBox18_Validate()) return false;
  if (field == MaskEdBox1 && !MaskEdBox1_Validate()) return false;
  return true;
}

// ---- Creating and duplicating ------------------------------------------------------------

void frmPrdPO::Crea() {
  Tool* t = barPrc->ToolById(0);
  if (!t->Enabled() || SchedaAperta()) return;
  ErrSection s(QStringLiteral("Sect. CreaDoc()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    bool insValArt = false;
    if (Kind == 4000 && NumeroDocCorrente() != 0 && Testa()->HasField(QStringLiteral("INSVALART")))
      insValArt = Testa()->Value(QStringLiteral("INSVALART")).toInt() != 0;
    const DocumentoPO d = CreaDocumentoPO(*Catalogo::Moviment().connessione(), ContestoDaGlobali(), Kind, insValArt);
    if (!SchedaNuova(d.numeroDoc)) return 0;
    MaskEdBox1->setEnabled(true);
    MaskEdBox1->setFocus();
    MaskEdBox1->setSelection(0, 8);
    return 0;
  });
}

void frmPrdPO::Duplica() {
  const qlonglong origine = NumeroDocCorrente();
  if (origine == 0) {
    MsgBox(DizionMsg(5), vbInformation, kProgramTitle);
    return;
  }
  QString domanda = DizionMsg(989);
  if (codice() == 6 || codice() == 7) domanda += QStringLiteral("\n\n") + DizionMsg(971);
  if (MsgBox(domanda, vbYesNo | vbQuestion, kProgramTitle) != vbYes) return;
  if ((codice() == 6 || codice() == 7) && CnfFrzMovOrd &&
      MsgBox(DizionMsg(1537), vbYesNo | vbExclamation | vbDefaultButton2, kProgramTitle) != vbYes)
    return;
  ErrSection s(QStringLiteral("Sect. DuplicaDoc()"));
  s.run([&] {
    auto cn = Catalogo::Moviment().connessione();
    if (ContaRighePO(*cn, Kind, origine) == 0 &&
        MsgBox(DizionMsg(4) + QStringLiteral("\n\n") + DizionMsg(3), vbYesNo | vbQuestion, kProgramTitle) != vbYes)
      return 0;
    PointerGuard hourglass(PointerGuard::Hourglass);
    const DocumentoPO d = DuplicaDocumentoPO(*cn, ContestoDaGlobali(), Kind, origine);
    if (!SchedaNuova(d.numeroDoc)) return 0;
    check2->setChecked(true);
    if (MaskEdBox1->isEnabled()) {
      MaskEdBox1->setFocus();
      MaskEdBox1->setSelection(0, 8);
    }
    return 0;
  });
}

void frmPrdPO::Scarica() {
  QString text;
  ElabScarr(codice(), text, datMov);
  ApriElenco();
}
