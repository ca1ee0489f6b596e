<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>Siravel 4: %1 (siehe --help)</source>
        <translation>Siravel 4: %1 (see --help)</translation>
    </message>
    <message>
        <source>Das Qt-Plattform-Plugin, z. B. xcb, wayland oder offscreen.</source>
        <translation>The Qt platform plugin, e.g. xcb, wayland or offscreen.</translation>
    </message>
    <message>
        <source>Wo die Plattform-Plugins gesucht werden.</source>
        <translation>Where the platform plugins are looked for.</translation>
    </message>
    <message>
        <source>Das Plattform-Thema.</source>
        <translation>The platform theme.</translation>
    </message>
    <message>
        <source>Ein weiteres allgemeines Plugin, das geladen wird.</source>
        <translation>An additional generic plugin to load.</translation>
    </message>
    <message>
        <source>Die Geometrie des ersten Fensters (in X11-Schreibweise).</source>
        <translation>The first window&apos;s geometry (X11 syntax).</translation>
    </message>
    <message>
        <source>Das voreingestellte Fenstersymbol.</source>
        <translation>The default window icon.</translation>
    </message>
    <message>
        <source>Der Titel des ersten Fensters.</source>
        <translation>The first window&apos;s title.</translation>
    </message>
    <message>
        <source>Das X-Display (statt $DISPLAY).</source>
        <translation>The X display to use (instead of $DISPLAY).</translation>
    </message>
    <message>
        <source>Wie -qwindowgeometry, unter X11.</source>
        <translation>As -qwindowgeometry, on X11.</translation>
    </message>
    <message>
        <source>Wie -qwindowtitle, unter X11.</source>
        <translation>As -qwindowtitle, on X11.</translation>
    </message>
    <message>
        <source>Der Ressourcenname der Anwendung, unter X11.</source>
        <translation>The application&apos;s resource name, on X11.</translation>
    </message>
    <message>
        <source>Der Stil der Bedienelemente.</source>
        <translation>The widget style.</translation>
    </message>
    <message>
        <source>Ein Stylesheet für die Bedienelemente.</source>
        <translation>A style sheet for the widgets.</translation>
    </message>
    <message>
        <source>Stellt die Anwendung aus einer früheren Sitzung wieder her.</source>
        <translation>Restore the application from an earlier session.</translation>
    </message>
    <message>
        <source>Schaltet den QML/JS-Debugger ein.</source>
        <translation>Activates the QML/JS debugger.</translation>
    </message>
    <message>
        <source>Ordnet die Bedienelemente von rechts nach links an.</source>
        <translation>Lays the widgets out from right to left.</translation>
    </message>
    <message>
        <source>Maus und Tastatur nie exklusiv belegen.</source>
        <translation>Never grab the mouse or the keyboard.</translation>
    </message>
    <message>
        <source>Maus und Tastatur auch im Debugger exklusiv belegen.</source>
        <translation>Grab the mouse and keyboard even in a debugger.</translation>
    </message>
    <message>
        <source>Synchrone X11-Aufrufe, zur Fehlersuche.</source>
        <translation>Synchronous X11 calls, for debugging.</translation>
    </message>
    <message>
        <source>Gibt am Ende die Zahl der übrig gebliebenen Bedienelemente aus.</source>
        <translation>Prints the number of widgets left at the end.</translation>
    </message>
    <message>
        <source>Lädt das Testability-Plugin.</source>
        <translation>Loads the testability plugin.</translation>
    </message>
    <message>
        <source>Siravel 4: bewegte visuelle Reize auf dem ganzen Bildschirm.</source>
        <translation>Siravel 4: moving visual stimuli on the whole screen.</translation>
    </message>
    <message>
        <source>Wie die Szene gezeichnet wird: auto (OpenGL bei einem Hardware-Renderer, sonst raster), opengl oder raster.</source>
        <translation>How the scene is painted: auto (OpenGL on a hardware renderer, raster otherwise), opengl or raster.</translation>
    </message>
    <message>
        <source>Der Bildschirm, auf dem gezeigt wird: seine Nummer (1 = der erste) oder sein Name, z. B. HDMI-1. Ohne Angabe der zuletzt im Einstellungsfenster gewählte, sonst der primäre Bildschirm.</source>
        <translation>The screen to show on: its number (1 = the first) or its name, e.g. HDMI-1. By default the one last chosen on the panel, else the primary screen.</translation>
    </message>
    <message>
        <source>Der Bildschirm des Bedieners, auf dem das Einstellungsfenster bleibt, während der Lauf auf einem anderen Bildschirm gezeigt wird: seine Nummer oder sein Name. Ohne Angabe der primäre Bildschirm.</source>
        <translation>The operator&apos;s screen, where the panel stays while the run is shown on another screen: its number or its name. By default the primary screen.</translation>
    </message>
    <message>
        <source>Schreibt das Protokoll aller Läufe als CSV nach &lt;file&gt; und seine Aufmerksamkeitsereignisse daneben (runs.csv und runs-ereignisse.csv) oder, für eine &lt;file&gt; auf .xlsx, als eine Arbeitsmappe, und endet.</source>
        <translation>Write the record of all runs as CSV to &lt;file&gt; and its alertness events beside it (runs.csv and runs-ereignisse.csv), or as one spreadsheet workbook for a &lt;file&gt; ending in .xlsx, and end.</translation>
    </message>
    <message>
        <source>Zeichnet die Läufe in der Datenbank &lt;path&gt; auf statt in der üblichen Protokoll.sqlite.</source>
        <translation>Record the runs in the database &lt;path&gt; instead of the usual Protokoll.sqlite.</translation>
    </message>
    <message>
        <source>Zeichnet die Läufe nicht auf.</source>
        <translation>Do not record the runs.</translation>
    </message>
    <message>
        <source>Die Sprache des Programms: de (Deutsch) oder en (Englisch). Ohne Angabe die erste Sprache der Benutzeroberfläche, die das Programm hat, sonst Deutsch.</source>
        <translation>The program&apos;s language: de (German) or en (English). By default the first of the user&apos;s interface languages that the program has, else German.</translation>
    </message>
    <message>
        <source>unerwartetes Argument „%1“</source>
        <translation>unexpected argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unbekannte Zeichenart „%1“; --canvas nimmt auto, opengl oder raster</source>
        <translation>unknown canvas &apos;%1&apos;; --canvas takes auto, opengl or raster</translation>
    </message>
    <message>
        <source>--screen nimmt die Nummer oder den Namen eines Bildschirms</source>
        <translation>--screen takes a screen&apos;s number or name</translation>
    </message>
    <message>
        <source>--operator-screen nimmt die Nummer oder den Namen eines Bildschirms</source>
        <translation>--operator-screen takes a screen&apos;s number or name</translation>
    </message>
    <message>
        <source>--export-record braucht einen Dateinamen</source>
        <translation>--export-record needs a file name</translation>
    </message>
    <message>
        <source>--record-file braucht einen Pfad</source>
        <translation>--record-file needs a path</translation>
    </message>
    <message>
        <source>--no-record geht weder mit --export-record noch mit --record-file</source>
        <translation>--no-record goes with neither --export-record nor --record-file</translation>
    </message>
    <message>
        <source>unbekannte Sprache „%1“; --language nimmt de oder en</source>
        <translation>unknown language &apos;%1&apos;; --language takes de or en</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>Siravel 4: kein Bildschirm gefunden (%1)</source>
        <translation>Siravel 4: no display found (%1)</translation>
    </message>
    <message>
        <source>DISPLAY/WAYLAND_DISPLAY nicht gesetzt</source>
        <translation>DISPLAY/WAYLAND_DISPLAY not set</translation>
    </message>
    <message>
        <source>Plattform „%1“: %2</source>
        <translation>platform &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>SecondStart</name>
    <message>
        <source>Siravel 4: läuft bereits, antwortet aber nicht (%1)</source>
        <translation>Siravel 4: already running, but does not answer (%1)</translation>
    </message>
    <message>
        <source>Siravel 4: läuft bereits; sein Fenster wird nach vorn geholt</source>
        <translation>Siravel 4: already running; its window is brought to the front</translation>
    </message>
    <message>
        <source>Siravel 4: läuft bereits; sein Fenster wird nach vorn geholt, %1 wird nicht übernommen</source>
        <translation>Siravel 4: already running; its window is brought to the front, %1 is not passed on</translation>
    </message>
    <message>
        <source>%1 und %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Siravel 4: läuft bereits; sein Fenster wird nach vorn geholt, %1 werden nicht übernommen</source>
        <translation>Siravel 4: already running; its window is brought to the front, %1 are not passed on</translation>
    </message>
    <message>
        <source>Siravel 4: ein weiterer Start holt das Fenster nach vorn</source>
        <translation>Siravel 4: another start brings the window to the front</translation>
    </message>
</context>
</TS>
