/*
 * Builds the stock situation window for a caller, shows it modally and deletes it afterwards. The
 * caller's code becomes a tag on the window, from which the window's own methods derive the
 * article and the layer filter, so the tag is set before any data is read. The caller's recordset
 * is then bound, the layers or the bill of materials are read, and the tools that do not suit the
 * caller are hidden. The last function puts this opener, with fixed codes, into the slots that
 * other windows call.
 */
#include "stock/windows/frmSeekSt/VisSeekSt.h"

#include <QPointer>

#include "core/engine/ContestoDitta.h"
#include "articles/windows/InterfacceArticoli.h"
#include "core/engine/Catalogo.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "stock/windows/InterfacceStock.h"
#include "stock/engine/MdSeekSt.h"
#include "stock/engine/MdSituaz.h"
#include "stock/windows/frmSeekSt/frmSeekSt.h"

using namespace morvo;

void VisSeekSt(const QString& codice, const QString& suffisso, long numero, std::shared_ptr<db::Recordset> chiamante) {
  if (numero == 0) return;
  const QString c = codice.trimmed();
  const bool articolo = c.isEmpty(), produzione = c == QLatin1String("402"), ordinato = c == QLatin1String("100");
  QPointer<frmSeekSt> w = new frmSeekSt;
  const QString key = QStringLiteral("Duecento");
  ErrSection s(QStringLiteral("Sect. VisSeekSt()"));
  s.run([&] {
    SetMousePointer(vbHourglass);
    // The suffix names a table: one that is no warehouse is refused here.
    TabellaStrati(ContestoDaGlobali(), suffisso);
    CollForm.Add(w, key);
    if (articolo) {
      w->SetTag(QStringLiteral("Situazione Carico"));
    } else if (ordinato) {
      w->SetTag(QStringLiteral("Ordinato a Fornitori"));
    } else if (produzione) {
      w->SetTag(QStringLiteral("Situazione Carico (Produzione)"));
    } else {
      // For article 57 the tag is "*57", and Articolo() takes the number back from it.
      w->SetTag(QStringLiteral("*") + QString::number(numero));
      w->Chiamante = c;
      if (chiamante && chiamante->IsOpen() && !chiamante->Eof() && !chiamante->Bof() && chiamante->HasField(QStringLiteral("CODICE_CF")))
        w->Fornitore = long(chiamante->Value(QStringLiteral("CODICE_CF")).toLongLong());
    }
    w->setWindowTitle(DizionMsg(produzione ? 1193 : ordinato ? 1331 : 1302));
    w->SetVrf(suffisso);
    QString clienti = Catalogo::Clienti().percorso(), sql = FornitoriSeekSt().sql;
    std::shared_ptr<db::Connection> cnF;
    std::shared_ptr<db::Recordset> rsF;
    // A window destroyed during the call leaves the QPointer null, so it is tested before the next
    // use. Returning -1 leaves only the section; the disposal below still runs.
    if (ApriDBAdo(w, w->DatF(), clienti, sql, cnF, rsF) != 0 || !w) return -1;
    // Articolo() reads NUMERO from this recordset, so it must be bound before LeggiStrati().
    if (articolo || ordinato || produzione) w->DatArt()->SetRecordset(chiamante);
    if (produzione) {
      // The components of the article's bill of materials; the layers follow the row.
      const CondizioneSql componenti = ComponentiDistinta(numero);
      QString articoli = Catalogo::Articoli().percorso(), distinta = componenti.sql;
      std::shared_ptr<db::Connection> cnD;
      std::shared_ptr<db::Recordset> rsD;
      if (ApriDBAdo(w, w->DatDC, articoli, distinta, cnD, rsD, componenti.params) != 0 || !w) return -1;
      w->GridDC->hide();
      w->CaptionDC->hide();
      w->GridImpP->hide();
      w->CaptionImpP->hide();
      w->DatImpP->hide();
      w->findChild<QWidget*>(QStringLiteral("BarraImpegni"))->hide();
      w->CaptionDistt->show();
      w->GridDistt->show();
      w->GridDistt->AllowUpdate = true;
      w->FrameDettaglio->show();
      w->Altezza(true);
      w->Strumento("ActiveBar21", QStringLiteral("Conferma"))->SetToolTipText(DizionMsg(823));
    } else {
      // Production makes no call here: distintaMossa() reads the layers when the component row
      // moves.
      w->LeggiStrati();
    }
    if (!produzione) w->MostraStrumento(0, false);
    for (int id = 2; id <= 5; ++id) w->MostraStrumento(id, articolo);
    w->MostraStrumento(6, !produzione);
    // The commitment tools belong to the article window's use.
    if (!articolo && !produzione) w->findChild<QWidget*>(QStringLiteral("BarraImpegni"))->hide();
    SetMousePointer(vbDefault);
    ShowModal(w);
    return 0;
  });
  // Repeated for the paths that leave the section early, with the hourglass still on.
  SetMousePointer(vbDefault);
  if (w) {
    if (w->isVisible()) w->close();
    // The key is released only if it still belongs to this window; closing may already have
    // removed it.
    if (CollForm.Find(key) == w.data()) CollForm.Remove(key);
    // The window does not delete itself on close, so it is deleted here.
    delete w.data();
  }
}

void RegistraSituazione() {
  NewFrmSeekSt = [] { return new frmSeekSt; };
  FinestreDialogoSeekA.situazione = [](const QString& suffix, long article, std::shared_ptr<db::Recordset> list) {
    VisSeekSt(QStringLiteral("100"), suffix, article, std::move(list));
  };
  FinestreFrmPrdArt.situazione = [](const QString& suffix, long article, std::shared_ptr<db::Recordset> row) {
    VisSeekSt(QString(), suffix, article, std::move(row));
  };
}
