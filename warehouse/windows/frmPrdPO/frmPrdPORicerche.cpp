// The searches of the quote and order window's list (the search dialog and the five
// search boxes) and the deletion of a document. The statements are the business
// module's (warehouse/engine/MdPrdPO.h): what the user types is a value there.
#include <QFocusEvent>

#include "core/engine/Catalogo.h"
#include "core/windows/ChiediERipeti.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "documents/engine/MdAllegati.h"
#include "documents/windows/frmGestDocc/frmGestDocc.h"
#include "lookup/windows/dialogs/frmSqlM.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "warehouse/engine/MdPrdPO.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
bool bianca(const MaskEdBox* b) { return b->text().trimmed().isEmpty(); }

// The box's events the searches answer: the box left, the box entered.
class FiltroRicerca : public QObject {
 public:
  FiltroRicerca(QObject* parent, std::function<void()> lasciata, std::function<void()> entrata)
      : QObject(parent), lasciata_(std::move(lasciata)), entrata_(std::move(entrata)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusOut && lasciata_) lasciata_();
    if (e->type() == QEvent::FocusIn && entrata_) entrata_();
    return false;
  }

 private:
  std::function<void()> lasciata_, entrata_;
};

}  // namespace

void frmPrdPO::collegaRicerche() {
  for (MaskEdBox* b : {MaskEdBox12, MaskEdBox21, MaskEdBox30, MaskEdBox8, MaskEdBox7}) {
    connect(b, &QLineEdit::textEdited, this, [this, b] { ricercaCambiata(b); });
    std::function<void()> entrata;
    if (b == MaskEdBox30)
      entrata = [b] { QMetaObject::invokeMethod(b, [b] { b->setSelection(0, 40); }, Qt::QueuedConnection); };
    b->installEventFilter(new FiltroRicerca(b, [this, b] { ricercaLasciata(b); }, entrata));
  }
}

bool frmPrdPO::ricercaPossibile() const { return !SchedaAperta() && !lock_ && !occupata_ && Testa(); }

void frmPrdPO::ricercaCambiata(MaskEdBox* b) {
  if (!ricercaPossibile()) return;
  if (b == MaskEdBox30) {
    if (!CnfRicTab || bianca(b)) VerSql1();
  } else if (b == MaskEdBox12) {
    if (bianca(b)) ElabMask2187(b, QStringLiteral("NUMERO"));
  } else if (!CnfRicTab) {
    ElabMask2187(b, b == MaskEdBox21 ? QStringLiteral("NUMERO_DOC") : b == MaskEdBox8 ? QStringLiteral("RIFERIM") : QStringLiteral("NOTE"));
  }
}

void frmPrdPO::ricercaLasciata(MaskEdBox* b) {
  if (!ricercaPossibile() || !b->isModified()) return;
  b->setModified(false);
  if (b == MaskEdBox30) {
    if (CnfRicTab && !bianca(b) && bianca(MaskEdBox8)) VerSql1();
  } else if (b == MaskEdBox12) {
    if (!bianca(b)) ElabMask2187(b, QStringLiteral("NUMERO"));
  } else if (CnfRicTab) {
    if (b == MaskEdBox21 && !bianca(b)) ElabMask2187(b, QStringLiteral("NUMERO_DOC"));
    if (b == MaskEdBox8) ElabMask2187(b, QStringLiteral("RIFERIM"));
    if (b == MaskEdBox7 && bianca(MaskEdBox30)) ElabMask2187(b, QStringLiteral("NOTE"));
  }
}

void frmPrdPO::VerSql1() {
  if (!ricercaPossibile()) return;
  ErrSection s(QStringLiteral("Sect. VerSql1()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const QString nome = MaskEdBox30->text().trimmed();
    CondizioneSql q = ElencoNominativoPO(ContestoDaGlobali(), Kind, nome);
    QString none;
    if (QueryDB2(datMov, QString(), q.sql, none, q.params) != 0) return -1;
    check1->setChecked(!nome.isEmpty());
    barPrc->ToolById(0)->SetEnabled(nome.isEmpty() && StrumentoAttivo(QStringLiteral("ActiveBarPrc"), QStringLiteral("Crea")));
    return 0;
  });
}

void frmPrdPO::ElabMask2187(MaskEdBox* box, const QString& column) {
  if (!ricercaPossibile()) return;
  ErrSection s(QStringLiteral("Sect. ElabMask2187()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    CondizioneSql q = ElencoColonnaPO(ContestoDaGlobali(), Kind, column, box->text());
    QString none;
    return QueryDB2(datMov, QString(), q.sql, none, q.params);
  });
}

void frmPrdPO::Ricerca() {
  if (SchedaAperta())
    RicercaRighe();
  else
    RicercaDoc();
}

void frmPrdPO::RicercaDoc() {
  if (SchedaAperta() || lock_) return;
  auto* d = new frmSqlM(this);
  ErrSection s(QStringLiteral("Sect. RicercaDoc()"));
  s.run([&] {
    const QString marker = QString::number(codice());
    d->Tag = marker;
    d->SpcTB = SpcTB;
    d->setWindowTitle(DizionMsg(1220));
    d->vrf->setText(marker);
    db::Recordset* h = Testa();
    const QVariant posizione = h && h->RecordCount() > 0 && !h->Eof() && !h->Bof() ? h->Value(QStringLiteral("NUMERO_DOC")) : QVariant();
    ShowModal(d);
    activateWindow();
    if (!d->Confermato(marker)) return 0;
    PointerGuard hourglass(PointerGuard::Hourglass);
    const QString condizione = d->ActiveBarPrc->Tag.trimmed();
    const QVariantList valori = d->Parametri();
    // The party master only as the dialog itself names it.
    QString anagrafica;
    const QString titolo = d->windowTitle();
    if (titolo.startsWith(QLatin1String("***"))) {
      anagrafica = titolo.mid(3).trimmed();
      if (anagrafica.startsWith(QLatin1Char(','))) anagrafica = anagrafica.mid(1).trimmed();
      if (anagrafica != d->TabellaAnagrafica()) {
        MsgBox(DizionMsg(9151), vbInformation, kProgramTitle);
        return 0;
      }
    }
    CondizioneSql q = ElencoDialogoPO(ContestoDaGlobali(), Kind, {condizione, valori}, anagrafica);
    check1->setChecked(!condizione.isEmpty());
    barPrc->ToolById(0)->SetEnabled(condizione.isEmpty() && StrumentoAttivo(QStringLiteral("ActiveBarPrc"), QStringLiteral("Crea")));
    QString none;
    if (QueryDB2(datMov, QString(), q.sql, none, q.params) != 0) return -1;
    if (db::Recordset* l = Testa(); l && l->RecordCount() > 0 && !vuoto(posizione)) l->FindKey(QStringLiteral("NUMERO_DOC"), posizione);
    return 0;
  });
  d->deleteLater();
  activateWindow();
}

void frmPrdPO::CancellaDoc() {
  if (SchedaAperta() || lock_) return;
  db::Recordset* h = Testa();
  const qlonglong key = NumeroDocCorrente();
  if (!h || key == 0) {
    MsgBox(DizionMsg(5), vbInformation, kProgramTitle);
    return;
  }
  const QVariant causa = h->Value(QStringLiteral("TIPO_CAUS"));
  const bool soloPrezzi = !vuoto(causa) && causa.toString().trimmed().toUpper() == QLatin1String("P");
  if (h->Value(QStringLiteral("RUNDOC")).toDouble() != 0 && !soloPrezzi) {
    MsgBox(DizionMsg(9150), vbInformation, kProgramTitle);
    return;
  }
  // Every question before anything is locked.
  if (MsgBox(DizionMsg(985), vbYesNo | vbQuestion, kProgramTitle) != vbYes) return;
  IngressoCanc in;
  if (vuoto(causa)) {
    const int r = MsgBox(DizionMsg(76) + QStringLiteral("\n\n[") + DizionMsg(254) + QLatin1Char(']'), StileDomanda(76), kProgramTitle);
    if (r != vbYes) return;
    in.risposte.registra(76, true);
  }
  ErrSection s(QStringLiteral("Sect. CancellaDoc()"));
  const int pos = h->AbsolutePosition();
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    EsitoCanc out;
    QStringList file;
    if (ChiediERipeti(in.risposte, out, [&] {
          return CancellaDocumentoPO(Catalogo::Articoli().info(), ContestoDaGlobali(), Kind, key, in, out, file);
        }) != 0)
      return 0;
    // The files the document's folder kept for it, once nothing can bring it back.
    CancellaFileAllegati(file);
    datMov->Refresh();
    if (db::Recordset* l = Testa(); l && l->RecordCount() > 0) l->SetAbsolutePosition(qBound(1, pos, l->RecordCount()));
    return 0;
  });
}

void frmPrdPO::Allegati(bool editabile) {
  const qlonglong key = NumeroDocCorrente();
  if (key == 0) {
    MsgBox(DizionMsg(5), vbInformation, kProgramTitle);
    return;
  }
  DocAllegati(QString::number(codice()), QStringLiteral("MOVIMENT"), QStringLiteral("tbDocc"), SpcTB, key, QVariant(), editabile, this,
              [this] { return Testa(); });
  activateWindow();
}
