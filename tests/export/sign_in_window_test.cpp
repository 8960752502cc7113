// The sign-in part of the program settings window, offscreen, against the
// local OAuth sign-in service: method and service choices with their SMTP
// presets, the device sign-in with its waits, cancel and refusal, the
// texts in another language. The main window's mail handler tells a
// revoked sign-in in a message box.
// The logic headers come before Qt's: Qt defines `slots` as a macro.
#include "export/mail/oauth_error.h"
#include "export/ui/mail_sign_in_texts.h"
#include "settings/secret_store.h"
#include "support/oauth_service.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include <memory>

#include "app/ui/frm_main.h"
#include "export/ui/frm_setprg.h"
#include "support/menu_choice.h"
#include "support/scripted_desktop.h"

using tripdesk::testing::OAuthService;
using tripdesk::testing::ScriptedDesktop;
using tripdesk::testing::TempFolder;

class SignInWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempFolder> certificate_, data_;
    std::unique_ptr<OAuthService> oauth_;
    std::unique_ptr<ScriptedDesktop> desktop_;
    std::unique_ptr<Tfrm_main> main_;
    Tfrm_setprg* window_ = nullptr;

    // The user picks OAuth 2.0 with another service and fills its fields;
    // the CA file is set by hand in the settings file.
    void choose_custom_service() {
        const tripdesk::mail::OAuthConfig service = oauth_->config();
        window_->cmb_auth->setCurrentIndex(1);
        window_->cmb_oauth->setCurrentIndex(2);
        window_->eml_client->setText(QString::fromStdString(service.client_id));
        window_->eml_devurl->setText(QString::fromStdString(service.device_endpoint));
        window_->eml_tokurl->setText(QString::fromStdString(service.token_endpoint));
        window_->eml_scope->setText(QString::fromStdString(service.scope));
        main_->settings().email.CaFile = service.ca_file;
    }

    std::optional<std::string> stored_token() const {
        return main_->secrets()->load(tripdesk::app::Secret::oauth_refresh_token);
    }

private slots:
    void initTestCase() {
        certificate_ = std::make_unique<TempFolder>();
        tripdesk::testing::make_self_signed_certificate(certificate_->path());
        oauth_ = std::make_unique<OAuthService>(certificate_->path());
    }
    void init() {
        data_ = std::make_unique<TempFolder>();
        desktop_ = std::make_unique<ScriptedDesktop>();
        main_ = std::make_unique<Tfrm_main>(
            MainWindowFolders{data_->path(), data_->path(), "", tripdesk::app::user_home_folder()}, *desktop_);
        main_->create_secondary_windows();
        window_ = main_->form<Tfrm_setprg>();
        window_->load_from_settings();
    }
    void cleanup() {
        main_.reset();
        desktop_.reset();
    }

    void methodAndServiceChooseTheFieldsAndTheSmtpPreset() {
        window_->eml_port->setValue(465);
        window_->cmb_secur->setCurrentIndex(1);  // implicit TLS, which the presets do not use
        QCOMPARE(window_->cmb_auth->currentIndex(), 0);  // password, as before
        QVERIFY(window_->eml_pass->isEnabled());
        QVERIFY(!window_->grp_oauth->isEnabled());

        window_->cmb_auth->setCurrentIndex(1);  // Microsoft 365 is the preselected service
        QCOMPARE(main_->settings().email.Auth, std::string("oauth2"));
        QVERIFY(!window_->eml_pass->isEnabled());
        QVERIFY(window_->grp_oauth->isEnabled());
        QCOMPARE(window_->eml_smtp->text(), QString("smtp.office365.com"));
        QCOMPARE(main_->settings().email.Host, std::string("smtp.office365.com"));
        QCOMPARE(main_->settings().email.Port, 587);
        QCOMPARE(window_->eml_port->value(), 587);
        QCOMPARE(main_->settings().email.Security, std::string("starttls"));
        QVERIFY(window_->eml_tenant->isEnabled());
        QVERIFY(!window_->eml_devurl->isEnabled());

        window_->cmb_oauth->setCurrentIndex(1);
        QCOMPARE(main_->settings().email.OAuthProvider, std::string("google"));
        QCOMPARE(window_->eml_smtp->text(), QString("smtp.gmail.com"));
        QVERIFY(!window_->eml_tenant->isEnabled());

        // Another service keeps the SMTP server the user typed.
        window_->eml_smtp->setText("smtp.firma.sk");
        window_->cmb_oauth->setCurrentIndex(2);
        QCOMPARE(main_->settings().email.Host, std::string("smtp.firma.sk"));
        QVERIFY(window_->eml_devurl->isEnabled() && window_->eml_tokurl->isEnabled() && window_->eml_scope->isEnabled());
        window_->eml_scope->setText("smtp");
        QCOMPARE(main_->settings().email.OAuthScope, std::string("smtp"));
    }

    void signInShowsTheCodeWaitsAndStoresTheRefreshToken() {
        oauth_->configure({{"polls", "pending,success"}});
        choose_custom_service();
        window_->btn_prihlas->click();

        QCOMPARE(desktop_->waits, std::vector<int>(20, 100));  // two polls a second apart, in slices
        QVERIFY(desktop_->shown.empty());
        QCOMPARE(QApplication::clipboard()->text(), QString("WDJB-MJHT"));
        QCOMPARE(window_->lbl_prihl->text(), QString::fromUtf8("Prihlásenie bolo úspešné."));
        QCOMPARE(stored_token(), std::optional<std::string>("refresh-1"));
        QVERIFY(window_->btn_prihlas->isEnabled());
        QVERIFY(!window_->btn_zrusprihl->isEnabled());
        QCOMPARE(window_->lbl_tajne->text(),
                 QString::fromUtf8("Heslo a prihlásenie sú uložené v súbore nastavení (čitateľnom len pre vlastníka)."));
    }

    void whileWaitingTheWindowShowsWhereToConfirmAndTheUserMayCancel() {
        oauth_->configure({{"polls", "pending"}});
        choose_custom_service();
        QString shown_while_waiting;
        desktop_->during_wait = [&] {
            if (desktop_->waits.size() != 3) return;
            shown_while_waiting = window_->lbl_prihl->text();
            QVERIFY(!window_->btn_prihlas->isEnabled());
            window_->btn_zrusprihl->click();
        };
        window_->btn_prihlas->click();

        QCOMPARE(shown_while_waiting,
                 QString::fromUtf8("Otvorte v prehliadači adresu %1/verify a zadajte kód WDJB-MJHT (kód je v schránke). "
                                   "Čakám na potvrdenie ...")
                     .arg(QString::fromStdString(oauth_->base())));
        QCOMPARE(desktop_->waits.size(), size_t(3));  // the cancel ends the wait at once
        QVERIFY(desktop_->shown.empty());             // the user knows: no box
        QVERIFY(window_->lbl_prihl->text().isEmpty());
        QCOMPARE(stored_token(), std::nullopt);
        QVERIFY(window_->btn_prihlas->isEnabled());
    }

    // The requests run off the window thread; closing the window (or Escape,
    // which cancels the running job) while it waits stops the sign-in quietly.
    void closingTheWindowOrEscapeWhileWaitingStopsTheSignIn() {
        for (const bool by_escape : {false, true}) {
            oauth_->configure({{"polls", "pending"}});
            choose_custom_service();
            desktop_->waits.clear();
            window_->show();
            desktop_->during_wait = [&] {
                if (desktop_->waits.size() != 2) return;
                if (by_escape)
                    QTest::keyClick(window_, Qt::Key_Escape);
                else
                    window_->hide();
            };
            window_->btn_prihlas->click();

            QCOMPARE(desktop_->waits.size(), size_t(2));  // the wait ends at once
            QVERIFY(desktop_->shown.empty());
            QVERIFY(window_->lbl_prihl->text().isEmpty());
            QCOMPARE(stored_token(), std::nullopt);
            QVERIFY(window_->btn_prihlas->isEnabled());
        }
    }

    void aRefusedSignInIsToldInTheActiveLanguage() {
        oauth_->configure({{"polls", "access_denied"}});
        main_->activate_language(tripdesk::app::kGerman);
        QCOMPARE(window_->lbl_eml_auth->text(), QString("- Anmeldung:"));
        QCOMPARE(window_->cmb_auth->itemText(0), QString("Passwort"));
        QCOMPARE(window_->btn_prihlas->text(), QString("Anmelden ..."));
        choose_custom_service();
        window_->btn_prihlas->click();
        QCOMPARE(desktop_->texts(QMessageBox::Warning), QStringList{"Die Anmeldung wurde abgelehnt."});
        QCOMPARE(stored_token(), std::nullopt);

        // The service's own words stay as they are.
        oauth_->configure({{"client_id", "another"}});
        desktop_->answer_boxes({});
        window_->btn_prihlas->click();
        QCOMPARE(desktop_->texts(QMessageBox::Warning),
                 QStringList{"Der Anmeldedienst hat die Anfrage abgelehnt: invalid_client (unknown client)"});
    }

    // The window's Slovak texts of the failures are those the command line
    // prints; the other languages have their own.
    void failureTextsInSlovakAreTheMailLogicsOwn() {
        using tripdesk::mail::OAuthFailure;
        for (OAuthFailure failure : {OAuthFailure::not_signed_in, OAuthFailure::sign_in_expired,
                                     OAuthFailure::code_expired, OAuthFailure::denied, OAuthFailure::cancelled,
                                     OAuthFailure::service, OAuthFailure::connection, OAuthFailure::settings}) {
            const QString slovak = tripdesk::ui::sign_in_failure_text(failure, "", tripdesk::app::kSlovak);
            QCOMPARE(slovak, QString::fromUtf8(tripdesk::mail::oauth_failure_text(failure)));
            QVERIFY(tripdesk::ui::sign_in_failure_text(failure, "", tripdesk::app::kCzech) != slovak);
        }
    }

    void mailWithARevokedSignInAsksToSignInAgain() {
        oauth_->configure({});
        choose_custom_service();
        main_->secrets()->save(tripdesk::app::Secret::oauth_refresh_token, "revoked-9");
        // An account filled in: only its sign-in stands in the way.
        auto& email = main_->settings().email;
        email.Host = "smtp.firma.sk";
        email.Username = "jazdy@firma.sk";
        email.Address = "kniha.jazd@firma.sk";
        email.Sender = "jazdy@firma.sk";
        main_->activate_language(tripdesk::app::kEnglish);
        // One selected day whose file is missing: the message would go out.
        main_->str_grid->setRowCount(2);
        const char* cells[6] = {"01/03/09", "010309.GPS", "", "0.00 km", "30 km/h", ""};
        for (int c = 0; c < 6; ++c) main_->str_grid->setItem(0, c, new QTableWidgetItem(cells[c]));
        main_->str_grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 5), true);
        main_->set_current_drive(data_->path());
        tripdesk::testing::choose(*main_, "men_email");

        QCOMPARE(desktop_->texts(QMessageBox::Warning),
                 QStringList{"The sign-in to the mail account is no longer valid (revoked or expired), sign in again: "
                             "Options → Other program settings → Sign in ..., or the command "
                             "\"tripdesk mail login\"."});
        // The status line is in the screen's language too, the failure with it.
        QCOMPARE(main_->status_text(2),
                 " - error sending the e-mail: " + tripdesk::ui::sign_in_failure_text(
                                                       tripdesk::mail::OAuthFailure::sign_in_expired, "",
                                                       tripdesk::app::kEnglish));
    }
};

QTEST_MAIN(SignInWindowTest)
#include "sign_in_window_test.moc"
