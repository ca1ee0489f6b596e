#include "app/TForm1.h"
#include "profiles/ProfileFolder.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TForm1 form;
    // The sequence manager is made once at start, hidden; all that its
    // creation does now is make sure the profile folder exists.
    ProfileFolder::Ensure(form.ProgramFolder());
    form.show();
    return app.exec();
}
