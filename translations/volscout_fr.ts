<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CommandLine</name>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>one folder only, not also %1</source>
        <translation>un seul dossier, pas aussi %1</translation>
    </message>
    <message>
        <source>not a folder: %1</source>
        <translation>ce n&apos;est pas un dossier&#xa0;: %1</translation>
    </message>
    <message>
        <source>Usage: volscout [FOLDER]
Searches the HTML documents of the collection in FOLDER for a word or phrase
and opens a page of the documents found in the browser. Without FOLDER it
searches the working directory; started in the home folder, it asks which
folder to search. The collection&apos;s VOLSCOUT.CFG sets its title and scopes.

  -h, --help     print this help and exit
  -V, --version  print the version and exit
</source>
        <translation>Utilisation&#xa0;: volscout [FOLDER]
Recherche un mot ou une expression dans les documents HTML de la collection
située dans FOLDER et ouvre dans le navigateur une page listant les documents
trouvés. Sans FOLDER, il cherche dans le répertoire de travail&#xa0;; lancé depuis
le dossier personnel, il demande dans quel dossier chercher. Le fichier
VOLSCOUT.CFG de la collection définit son titre et ses portées.

  -h, --help     afficher cette aide et quitter
  -V, --version  afficher la version et quitter
</translation>
    </message>
</context>
<context>
    <name>ConfigEditor</name>
    <message>
        <source>Edit VOLSCOUT Configuration</source>
        <translation>Modifier la configuration VOLSCOUT</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save and &amp;Restart</source>
        <translation>Enregistrer et &amp;redémarrer</translation>
    </message>
    <message>
        <source>E&amp;xit (cancel)</source>
        <translation>&amp;Quitter (annuler)</translation>
    </message>
    <message>
        <source>&amp;Colours</source>
        <translation>&amp;Couleurs</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>&amp;Fond</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Texte</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Restart</source>
        <translation>&amp;Redémarrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Picks the background or text colour of the results page.</source>
        <translation>Choisit la couleur du fond ou du texte de la page de résultats.</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Saves the configuration and closes the editor.</source>
        <translation>Enregistre la configuration et ferme l&apos;éditeur.</translation>
    </message>
    <message>
        <source>Save and restart</source>
        <translation>Enregistrer et redémarrer</translation>
    </message>
    <message>
        <source>Saves the configuration and starts the program again with it.</source>
        <translation>Enregistre la configuration et relance le programme avec celle-ci.</translation>
    </message>
    <message>
        <source>Closes the editor without saving; asks first after edits.</source>
        <translation>Ferme l&apos;éditeur sans enregistrer&#xa0;; demande d&apos;abord confirmation s&apos;il y a eu des modifications.</translation>
    </message>
    <message>
        <source>Opens the editor&apos;s help file.</source>
        <translation>Ouvre le fichier d&apos;aide de l&apos;éditeur.</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>The lines of VOLSCOUT.CFG, one KEY=value setting each.</source>
        <translation>Les lignes de VOLSCOUT.CFG, un réglage KEY=value par ligne.</translation>
    </message>
    <message>
        <source>Page colour</source>
        <translation>Couleur de la page</translation>
    </message>
    <message>
        <source>Text exceeds memo capacity</source>
        <translation>Le texte dépasse la capacité de la zone de texte</translation>
    </message>
    <message>
        <source>No existing VOLSCOUT.CFG file was found.</source>
        <translation>Aucun fichier VOLSCOUT.CFG existant n&apos;a été trouvé.</translation>
    </message>
    <message>
        <source>Abandon edited configuration?</source>
        <translation>Abandonner les modifications de la configuration&#xa0;?</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Problèmes</translation>
    </message>
    <message>
        <source>What the program cannot use in the configuration; Enter goes to the line.</source>
        <translation>Ce que le programme ne peut pas utiliser dans la configuration&#xa0;; Entrée va à la ligne.</translation>
    </message>
</context>
<context>
    <name>ConfigProblems</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Ligne %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>ConfigProblemsNotice</name>
    <message>
        <source>Configuration problems</source>
        <translation>Problèmes de configuration</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message numerus="yes">
        <source>%n setting(s) of %1 cannot be used as written. The search goes on without them, as listed here; the publisher can mend the file with the configuration editor (Ctrl+F7) or check it with &quot;volscout-find --check-config&quot;.</source>
        <translation>
            <numerusform>%n réglage de %1 ne peut pas être utilisé tel qu&apos;il est écrit. La recherche se fait sans lui, comme indiqué ici&#xa0;; l&apos;éditeur peut corriger le fichier avec l&apos;éditeur de configuration (Ctrl+F7) ou le vérifier avec «&#xa0;volscout-find --check-config&#xa0;».</numerusform>
            <numerusform>%n réglages de %1 ne peuvent pas être utilisés tels qu&apos;ils sont écrits. La recherche se fait sans eux, comme indiqué ici&#xa0;; l&apos;éditeur peut corriger le fichier avec l&apos;éditeur de configuration (Ctrl+F7) ou le vérifier avec «&#xa0;volscout-find --check-config&#xa0;».</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>The file is saved as UTF-16, which volscout cannot read: none of its settings are used. Save it as UTF-8 or Windows-1252.</source>
        <translation>Le fichier est enregistré en UTF-16, que volscout ne sait pas lire&#xa0;: aucun de ses réglages n&apos;est utilisé. Enregistrez-le en UTF-8 ou en Windows-1252.</translation>
    </message>
    <message>
        <source>Binary content (the byte %1) where text belongs: the line is ignored.</source>
        <translation>Contenu binaire (l&apos;octet %1) là où du texte est attendu&#xa0;: la ligne est ignorée.</translation>
    </message>
    <message>
        <source>%1 lines hold binary content and are ignored: is this file a configuration at all?</source>
        <translation>%1 lignes contiennent du contenu binaire et sont ignorées&#xa0;: ce fichier est-il bien une configuration&#xa0;?</translation>
    </message>
    <message>
        <source>%1 is set again on line %2, and that later value is used.</source>
        <translation>%1 est défini à nouveau à la ligne %2, et c&apos;est cette valeur ultérieure qui est utilisée.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no KEY=value line (it has no &quot;=&quot;): it is ignored.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas une ligne CLÉ=valeur (elle n&apos;a pas de «&#xa0;=&#xa0;»)&#xa0;: elle est ignorée.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no key before &quot;=&quot;: it is ignored.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;a pas de clé avant «&#xa0;=&#xa0;»&#xa0;: la ligne est ignorée.</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; has blanks around it, which count: write %2=value. The line is ignored.</source>
        <translation>La clé «&#xa0;%1&#xa0;» est entourée d&apos;espaces, qui comptent&#xa0;: écrivez %2=valeur. La ligne est ignorée.</translation>
    </message>
    <message>
        <source>Unknown key &quot;%1&quot;: the line is ignored. The keys are %2.</source>
        <translation>Clé inconnue «&#xa0;%1&#xa0;»&#xa0;: la ligne est ignorée. Les clés sont %2.</translation>
    </message>
    <message>
        <source>%1 has no value: the line is ignored.</source>
        <translation>%1 n&apos;a pas de valeur&#xa0;: la ligne est ignorée.</translation>
    </message>
    <message>
        <source>%1 takes Y or N, not &quot;%2&quot;: it is taken as N.</source>
        <translation>%1 prend Y ou N, pas «&#xa0;%2&#xa0;»&#xa0;: la valeur est lue comme N.</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a colour of six hexadecimal digits (RRGGBB, such as 1e2a38): %3 is used.</source>
        <translation>%1 «&#xa0;%2&#xa0;» n&apos;est pas une couleur de six chiffres hexadécimaux (RRVVBB, par exemple 1e2a38)&#xa0;: %3 est utilisée.</translation>
    </message>
    <message>
        <source>%1: the folder &quot;%2&quot; is not in the collection, so a search of it finds nothing.</source>
        <translation>%1&#xa0;: le dossier «&#xa0;%2&#xa0;» n&apos;est pas dans la collection, une recherche dans ce dossier ne trouve donc rien.</translation>
    </message>
    <message>
        <source>EXT &quot;%1&quot; is longer than 10 characters: &quot;%2&quot; is used.</source>
        <translation>EXT «&#xa0;%1&#xa0;» dépasse 10 caractères&#xa0;: «&#xa0;%2&#xa0;» est utilisé.</translation>
    </message>
    <message>
        <source>PAGE takes CLASSIC, not &quot;%1&quot;: the current results page is written.</source>
        <translation>PAGE prend CLASSIC, pas «&#xa0;%1&#xa0;»&#xa0;: la page de résultats actuelle est écrite.</translation>
    </message>
    <message>
        <source>SCOPE &quot;%1&quot; has no &quot;&gt;&quot; between the caption and the folder: it adds no item to the Scope menu.</source>
        <translation>SCOPE «&#xa0;%1&#xa0;» n&apos;a pas de «&#xa0;&gt;&#xa0;» entre le libellé et le dossier&#xa0;: il n&apos;ajoute aucun élément au menu Portée.</translation>
    </message>
    <message>
        <source>SCOPE &quot;%1&quot; has no caption before &quot;&gt;&quot;: its item in the Scope menu is blank.</source>
        <translation>SCOPE «&#xa0;%1&#xa0;» n&apos;a pas de libellé avant «&#xa0;&gt;&#xa0;»&#xa0;: son élément du menu Portée est vide.</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more problem(s), not listed.</source>
        <translation>
            <numerusform>... et %n autre problème, non listé.</numerusform>
            <numerusform>... et %n autres problèmes, non listés.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Index</name>
    <message>
        <source>%s is not an index of volscout</source>
        <translation>%s n&apos;est pas un index de volscout</translation>
    </message>
    <message>
        <source>%s was made by another version of volscout</source>
        <translation>%s a été fait par une autre version de volscout</translation>
    </message>
    <message>
        <source>%s is cut short</source>
        <translation>%s est tronqué</translation>
    </message>
    <message>
        <source>%s is damaged</source>
        <translation>%s est endommagé</translation>
    </message>
    <message>
        <source>%s is the index of another collection</source>
        <translation>%s est l&apos;index d&apos;une autre collection</translation>
    </message>
    <message>
        <source>%s is damaged: the documents of a trigram cannot be read</source>
        <translation>%s est endommagé: les documents d&apos;un trigramme ne peuvent pas être lus</translation>
    </message>
</context>
<context>
    <name>IndexBuildWorker</name>
    <message>
        <source>The index could not be built.</source>
        <translation>L&apos;index n&apos;a pas pu être construit.</translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>not enough memory to read it</source>
        <translation>mémoire insuffisante pour le lire</translation>
    </message>
    <message>
        <source>Cannot read the encoding %s</source>
        <translation>Impossible de lire l&apos;encodage %s</translation>
    </message>
    <message>
        <source>Cannot open the frame page &quot;%s&quot;</source>
        <translation>Impossible d&apos;ouvrir la page de cadres «&#xa0;%s&#xa0;»</translation>
    </message>
    <message>
        <source>only a file inside the collection can be opened</source>
        <translation>seul un fichier de la collection peut être ouvert</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>fichier introuvable</translation>
    </message>
    <message>
        <source>the collection cannot be found</source>
        <translation>la collection est introuvable</translation>
    </message>
    <message>
        <source>it lies outside the collection</source>
        <translation>il se trouve hors de la collection</translation>
    </message>
    <message>
        <source>Cannot open the word boundaries</source>
        <translation>Impossible d&apos;ouvrir l&apos;analyse des limites de mots</translation>
    </message>
    <message>
        <source>Cannot open the collator: %s</source>
        <translation>Impossible d&apos;ouvrir l&apos;outil de collation&#xa0;: %s</translation>
    </message>
    <message>
        <source>the file ended early</source>
        <translation>le fichier se termine prématurément</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Erreur de lecture du flux</translation>
    </message>
    <message>
        <source>Cannot open file %s</source>
        <translation>Impossible d&apos;ouvrir le fichier %s</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>Cannot read the current directory</source>
        <translation>Impossible de lire le répertoire courant</translation>
    </message>
    <message>
        <source>Cannot create file %s</source>
        <translation>Impossible de créer le fichier %s</translation>
    </message>
    <message>
        <source>The file gives more bytes than its size</source>
        <translation>Le fichier donne plus d&apos;octets que sa taille</translation>
    </message>
    <message>
        <source>A file of the system, not a document</source>
        <translation>Un fichier du système, pas un document</translation>
    </message>
    <message>
        <source>Cannot write file %s</source>
        <translation>Impossible d&apos;écrire le fichier %s</translation>
    </message>
</context>
<context>
    <name>RecentCollections</name>
    <message>
        <source>Open Collection</source>
        <translation>Ouvrir une collection</translation>
    </message>
</context>
<context>
    <name>ResultsPage</name>
    <message>
        <source>Search halted with Halt or ESC.</source>
        <translation>Recherche interrompue par «&#xa0;Arrêter&#xa0;» ou ESC.</translation>
    </message>
    <message>
        <source>Match Case</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Quick Search</source>
        <translation>Recherche rapide</translation>
    </message>
    <message>
        <source>Whole Words</source>
        <translation>Mots entiers</translation>
    </message>
    <message>
        <source>All Words</source>
        <translation>Tous les mots</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>Search Results: “%1” (%2)</source>
        <translation>Résultats de la recherche&#xa0;: «&#xa0;%1&#xa0;» (%2)</translation>
    </message>
    <message>
        <source>Search Results: “%1”</source>
        <translation>Résultats de la recherche&#xa0;: «&#xa0;%1&#xa0;»</translation>
    </message>
    <message numerus="yes">
        <source>%n document(s) in %1; options: %2</source>
        <translation>
            <numerusform>%n document dans %1&#xa0;; options&#xa0;: %2</numerusform>
            <numerusform>%n documents dans %1&#xa0;; options&#xa0;: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>Filter the list:</source>
        <translation>Filtrer la liste&#xa0;:</translation>
    </message>
    <message>
        <source>%1 shown</source>
        <translation>Affichés&#xa0;: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be read</source>
        <translation>
            <numerusform>%n fichier n&apos;a pas pu être lu</numerusform>
            <numerusform>%n fichiers n&apos;ont pas pu être lus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n match(es)</source>
        <translation>
            <numerusform>%n occurrence</numerusform>
            <numerusform>%n occurrences</numerusform>
        </translation>
    </message>
    <message>
        <source>Scope: %1</source>
        <translation>Portée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Ordre&#xa0;:</translation>
    </message>
    <message>
        <source>Relevance</source>
        <translation>Pertinence</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message>
        <source>Match Accents</source>
        <translation>Respecter les accents</translation>
    </message>
</context>
<context>
    <name>SearchBar</name>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Open Collection…</source>
        <translation>&amp;Ouvrir une collection…</translation>
    </message>
    <message>
        <source>&amp;Recent Collections</source>
        <translation>Collections &amp;récentes</translation>
    </message>
    <message>
        <source>&amp;Last Search</source>
        <translation>&amp;Dernière recherche</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Scope</source>
        <translation>&amp;Portée</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Tout</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Match Case</source>
        <translation>Respecter la &amp;casse</translation>
    </message>
    <message>
        <source>&amp;Keep on Top</source>
        <translation>Toujours au &amp;premier plan</translation>
    </message>
    <message>
        <source>&amp;Quick Search</source>
        <translation>Recherche &amp;rapide</translation>
    </message>
    <message>
        <source>&amp;Whole Words</source>
        <translation>&amp;Mots entiers</translation>
    </message>
    <message>
        <source>&amp;All Words</source>
        <translation>&amp;Tous les mots</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Edit Configuration</source>
        <translation>Modifier la configuration</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation>Texte à rechercher</translation>
    </message>
    <message>
        <source>The word or phrase to find; Enter searches. During a search it shows the file being searched.</source>
        <translation>Le mot ou l&apos;expression à trouver&#xa0;; Entrée lance la recherche. Pendant une recherche, affiche le fichier en cours d&apos;examen.</translation>
    </message>
    <message>
        <source>Searches the collection for the text; during a search it halts it.</source>
        <translation>Recherche le texte dans la collection&#xa0;; pendant une recherche, l&apos;interrompt.</translation>
    </message>
    <message>
        <source>Search status</source>
        <translation>État de la recherche</translation>
    </message>
    <message>
        <source>How far the search is, then what it found, and the options that are on.</source>
        <translation>L&apos;avancement de la recherche, puis ce qu&apos;elle a trouvé, et les options activées.</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Recent collections</source>
        <translation>Collections récentes</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Portée</translation>
    </message>
    <message>
        <source>The sections of the collection to search.</source>
        <translation>Les sections de la collection dans lesquelles chercher.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>A match may not be part of a longer word</source>
        <translation>Une correspondance ne peut pas faire partie d&apos;un mot plus long</translation>
    </message>
    <message>
        <source>Finds documents holding every word of the search text, in any order</source>
        <translation>Trouve les documents contenant tous les mots du texte recherché, dans n&apos;importe quel ordre</translation>
    </message>
    <message>
        <source>Searches %1</source>
        <translation>Recherche dans %1</translation>
    </message>
    <message>
        <source>Cannot open folder %1</source>
        <translation>Impossible d&apos;ouvrir le dossier %1</translation>
    </message>
    <message>
        <source>Halt search now?</source>
        <translation>Interrompre la recherche maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>There is no help file (%1) in %2.</source>
        <translation>Il n&apos;y a pas de fichier d&apos;aide (%1) dans %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) searched, %1 found</source>
        <translation>
            <numerusform>%n fichier examiné, %1 résultat(s)</numerusform>
            <numerusform>%n fichiers examinés, %1 résultat(s)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2 unreadable</source>
        <translation>%1, %2 illisible(s)</translation>
    </message>
    <message>
        <source>In %1</source>
        <translation>Dans %1</translation>
    </message>
    <message>
        <source>Match Case</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Quick Search</source>
        <translation>Recherche rapide</translation>
    </message>
    <message>
        <source>Whole Words</source>
        <translation>Mots entiers</translation>
    </message>
    <message>
        <source>All Words</source>
        <translation>Tous les mots</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>recherche arrêtée</translation>
    </message>
    <message>
        <source>halted, %1</source>
        <translation>interrompue, %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 in %n file(s)</source>
        <translation>
            <numerusform>%1 (%n fichier examiné)</numerusform>
            <numerusform>%1 (%n fichiers examinés)</numerusform>
        </translation>
    </message>
    <message>
        <source>The last search, for “%1”, found nothing, so there is no results page for it.</source>
        <translation>La dernière recherche, «&#xa0;%1&#xa0;», n&apos;a rien trouvé&#xa0;: elle n&apos;a donc pas de page de résultats.</translation>
    </message>
    <message>
        <source>Scope: none ticked</source>
        <translation>Portée&#xa0;: aucune cochée</translation>
    </message>
    <message>
        <source>Scope: %1</source>
        <translation>Portée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Spaces alone are not searched: type a word or phrase</source>
        <translation>Des espaces seules ne sont pas recherchées&#xa0;: tapez un mot ou une expression</translation>
    </message>
    <message numerus="yes">
        <source>%n problem(s) in %1</source>
        <translation>
            <numerusform>%n problème dans %1</numerusform>
            <numerusform>%n problèmes dans %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Match A&amp;ccents</source>
        <translation>Respecter les &amp;accents</translation>
    </message>
    <message>
        <source>Match Accents</source>
        <translation>Respecter les accents</translation>
    </message>
    <message>
        <source>&amp;Build Index</source>
        <translation>&amp;Construire l&apos;index</translation>
    </message>
    <message>
        <source>Use &amp;Index</source>
        <translation>Utiliser l&apos;&amp;index</translation>
    </message>
    <message>
        <source>Answers from the collection&apos;s index where it holds a document unchanged; the results are the same</source>
        <translation>Répond à partir de l&apos;index de la collection là où il contient un document inchangé ; les résultats sont les mêmes</translation>
    </message>
    <message>
        <source>Builds or updates the collection&apos;s index, so that searches need not read every document</source>
        <translation>Construit ou met à jour l&apos;index de la collection, pour que les recherches n&apos;aient pas à lire chaque document</translation>
    </message>
    <message>
        <source>Halt building the index now?</source>
        <translation>Interrompre la construction de l&apos;index maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>Writing the index</source>
        <translation>Écriture de l&apos;index</translation>
    </message>
    <message numerus="yes">
        <source>Indexing: %1 of %n document(s) read</source>
        <translation>
            <numerusform>Indexation&#xa0;: %1 sur %n document lu</numerusform>
            <numerusform>Indexation&#xa0;: %1 sur %n documents lus</numerusform>
        </translation>
    </message>
    <message>
        <source>Indexing: listing the collection</source>
        <translation>Indexation&#xa0;: inventaire de la collection</translation>
    </message>
    <message>
        <source>Index Off</source>
        <translation>Sans index</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n from the index)</source>
        <translation>
            <numerusform>%1 (%n par l&apos;index)</numerusform>
            <numerusform>%1 (%n par l&apos;index)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; not using the index: %2</source>
        <translation>%1&#xa0;; index non utilisé&#xa0;: %2</translation>
    </message>
    <message>
        <source>The index could not be built</source>
        <translation>L&apos;index n&apos;a pas pu être construit</translation>
    </message>
    <message>
        <source>Index build halted; the index in place is as it was</source>
        <translation>Construction de l&apos;index interrompue&#xa0;; l&apos;index en place est inchangé</translation>
    </message>
    <message numerus="yes">
        <source>%n document(s) indexed (%1 read, %2 kept, %3 dropped) in %4, %5 MB</source>
        <translation>
            <numerusform>%n document indexé (%1 lus, %2 conservés, %3 retirés) dans %4, %5 Mo</numerusform>
            <numerusform>%n documents indexés (%1 lus, %2 conservés, %3 retirés) dans %4, %5 Mo</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n file(s) could not be read)</source>
        <translation>
            <numerusform>%1 (%n fichier n&apos;a pas pu être lu)</numerusform>
            <numerusform>%1 (%n fichiers n&apos;ont pas pu être lus)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; made anew: %2</source>
        <translation>%1&#xa0;; refait à neuf&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>SearchRun</name>
    <message>
        <source>not found</source>
        <translation>aucun résultat</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be read</source>
        <translation>
            <numerusform>%n fichier n&apos;a pas pu être lu</numerusform>
            <numerusform>%n fichiers n&apos;ont pas pu être lus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>found %n</source>
        <translation>
            <numerusform>%n résultat</numerusform>
            <numerusform>%n résultats</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchWorker</name>
    <message>
        <source>The search failed.</source>
        <translation>La recherche a échoué.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Try &quot;volscout --help&quot;.</source>
        <translation>Essayez «&#xa0;volscout --help&#xa0;».</translation>
    </message>
    <message>
        <source>cannot enter the folder %1</source>
        <translation>impossible d&apos;entrer dans le dossier %1</translation>
    </message>
</context>
<context>
    <name>volscout-find</name>
    <message>
        <source>cannot search &quot;%1&quot;: no such folder</source>
        <translation>impossible de chercher dans «&#xa0;%1&#xa0;»&#xa0;: dossier introuvable</translation>
    </message>
    <message>
        <source>--scope %1: the collection defines no scopes, only 0 (All)</source>
        <translation>--scope %1&#xa0;: la collection ne définit aucune portée, seulement 0 (Tout)</translation>
    </message>
    <message>
        <source>--scope %1: the Scope menu has items 0 (All) to %2</source>
        <translation>--scope %1&#xa0;: le menu Portée a les éléments 0 (Tout) à %2</translation>
    </message>
    <message>
        <source>no Scope menu: VOLSCOUT.CFG defines no scopes, so the whole collection is searched</source>
        <translation>pas de menu Portée&#xa0;: VOLSCOUT.CFG ne définit aucune portée, toute la collection est donc parcourue</translation>
    </message>
    <message>
        <source>recursive</source>
        <translation>récursif</translation>
    </message>
    <message>
        <source>not recursive</source>
        <translation>non récursif</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>impossible de lire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>cannot write the results</source>
        <translation>impossible d&apos;écrire les résultats</translation>
    </message>
    <message>
        <source>Search halted with Ctrl+C.</source>
        <translation>Recherche interrompue par Ctrl+C.</translation>
    </message>
    <message>
        <source>Try &quot;volscout-find --help&quot;.</source>
        <translation>Essayez «&#xa0;volscout-find --help&#xa0;».</translation>
    </message>
    <message>
        <source>--scope takes an item number or &quot;none&quot;, not &quot;%1&quot;</source>
        <translation>--scope attend un numéro d&apos;élément ou «&#xa0;none&#xa0;», pas «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>-C needs a folder</source>
        <translation>-C attend un dossier</translation>
    </message>
    <message>
        <source>--page needs a file name</source>
        <translation>--page attend un nom de fichier</translation>
    </message>
    <message>
        <source>-j takes a number of threads from 1 to 1024, not &quot;%1&quot;</source>
        <translation>-j attend un nombre de threads de 1 à 1024, pas «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 attend une valeur</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>option inconnue «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>one search text only; put a phrase in quotes</source>
        <translation>un seul texte à rechercher&#xa0;; mettez une expression entre guillemets</translation>
    </message>
    <message>
        <source>no search text given</source>
        <translation>aucun texte à rechercher indiqué</translation>
    </message>
    <message>
        <source>the search text is empty</source>
        <translation>le texte à rechercher est vide</translation>
    </message>
    <message>
        <source>%1: no such file; every setting keeps its default</source>
        <translation>%1&#xa0;: fichier inexistant&#xa0;; chaque réglage garde sa valeur par défaut</translation>
    </message>
    <message>
        <source>%1: no problems found</source>
        <translation>%1&#xa0;: aucun problème trouvé</translation>
    </message>
    <message>
        <source>the search text is only spaces: give a word or phrase</source>
        <translation>le texte recherché n&apos;est fait que d&apos;espaces&#xa0;: indiquez un mot ou une expression</translation>
    </message>
    <message>
        <source>--sort takes &quot;relevance&quot;, &quot;title&quot; or &quot;path&quot;, not &quot;%1&quot;</source>
        <translation>--sort accepte «&#xa0;relevance&#xa0;», «&#xa0;title&#xa0;» ou «&#xa0;path&#xa0;», pas «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Index build halted with Ctrl+C; the index in place is as it was.</source>
        <translation>Construction de l&apos;index interrompue par Ctrl+C&#xa0;; l&apos;index en place est resté tel quel.</translation>
    </message>
    <message>
        <source>%1 documents indexed (%2 read, %3 kept, %4 dropped) in %5, %6 MB</source>
        <translation>%1 documents indexés (%2 lus, %3 conservés, %4 retirés) dans %5, %6 Mo</translation>
    </message>
    <message>
        <source>--index needs a file name</source>
        <translation>--index demande un nom de fichier</translation>
    </message>
    <message>
        <source>--build-index takes no search text</source>
        <translation>--build-index ne prend aucun texte à rechercher</translation>
    </message>
    <message>
        <source>%1; a new index is made</source>
        <translation>%1&#xa0;; un nouvel index est construit</translation>
    </message>
    <message>
        <source>indexing %1 of %2</source>
        <translation>indexation de %1 sur %2</translation>
    </message>
    <message>
        <source>writing the index</source>
        <translation>écriture de l&apos;index</translation>
    </message>
    <message>
        <source>using the index %1</source>
        <translation>utilisation de l&apos;index %1</translation>
    </message>
    <message>
        <source>not using the index: %1</source>
        <translation>index non utilisé&#xa0;: %1</translation>
    </message>
    <message>
        <source>Usage: volscout-find [options] TEXT
       volscout-find --build-index [-C DIR] [--index FILE] [-j N]

Searches a collection of HTML documents for TEXT, writes a results page that
lists the matching documents, most relevant first, each title a link to its
document, and opens that page in the browser. Spaces at
either end of TEXT are dropped; a TEXT of spaces alone is refused.

A document matches when TEXT appears in it as a reader sees it: each
document is read in its own encoding (UTF-8, UTF-16, Windows-1252 and the
others browsers know), only the text a browser shows counts (tags are
skipped, the boundary of a block such as a paragraph, a list item, a table
cell or a line break counts as a space, and scripts, style sheets, templates
and comments are left out), character references are read (&quot;café&quot; finds
&quot;caf&amp;eacute;&quot; and &quot;caf&amp;#233;&quot;; &quot;&amp;nbsp;&quot; is a space), any run of white space
counts as one space, and upper and lower case are alike (by Unicode case
folding) unless --match-case is given. Accents are ignored unless
--match-accents is given: &quot;cafe&quot;, &quot;CAFE&quot; and &quot;café&quot; each find &quot;café&quot;,
&quot;cafe&quot; and &quot;CAFÉ&quot;, also written with a combining accent, in any encoding or
as a reference; ligatures and compatibility forms fold too (&quot;æ&quot; is &quot;ae&quot;,
&quot;ß&quot; is &quot;ss&quot;). Letters of an alphabet of their own keep their marks (Cyrillic
&quot;й&quot;, Turkish &quot;ı&quot;, the marks of Devanagari and of Japanese kana). The quick
scan ignores accents as well, but reads no references.

Options:
  -C DIR          search the collection in DIR instead of the current
                  directory, with the configuration of DIR&apos;s VOLSCOUT.CFG
  --match-case    tell upper and lower case apart
  --match-accents tell accented letters apart (&quot;é&quot; from &quot;e&quot;); a precomposed
                  and a decomposed &quot;é&quot; still match each other
  --quick         quick search: compare TEXT with each file&apos;s text as it
                  stands, markup and line breaks included (faster, finds less)
  --whole-words   a match may not be part of a longer word
  --all-words     find documents holding every word of TEXT, anywhere and
                  in any order
  --scope N       tick item N of the Scope menu (0 is All); repeat it to tick
                  several. Without it only All is ticked; &quot;--scope none&quot;
                  leaves every item unticked, so nothing is searched. The
                  menu exists only when VOLSCOUT.CFG defines scopes; without
                  one the whole collection is searched.
  --list-scopes   print the Scope menu (index, tick, caption, folder,
                  whether subfolders are searched) and exit
  --check-config  print the problems of the collection&apos;s VOLSCOUT.CFG, one
                  &quot;FILE:LINE: message&quot; line each, and exit: 0 when there
                  are none, 1 when there are. A search prints them on
                  standard error before it starts, and goes on around them.
  --sort ORDER    list the documents by &quot;relevance&quot; (the default: titles
                  that are or start with TEXT first, then documents in the
                  reader&apos;s language, then by how often they match, rare
                  words of --all-words counting more), by &quot;title&quot; or by
                  &quot;path&quot;; the page can switch between them in place. The
                  classic page is always in title order.
  --page FILE     write the results page to FILE instead of
                  $XDG_DATA_HOME/volscout/$Search.html (by default
                  ~/.local/share/volscout/$Search.html)
  --classic-page  write the results page of old, byte for byte (titles as
                  they stand in the documents, no character set declared);
                  VOLSCOUT.CFG chooses it with PAGE=CLASSIC
  --no-open       do not open the page (or the configured frame page)
  --json          print one JSON object per document instead of a line:
                  title, path, relative_path, matches, match_offset, snippet
                  (with the match marked by &quot;match_start&quot; and &quot;match_length&quot;,
                  in characters), place (from 1, in the order printed) and
                  score (relevance, more is better); writes and opens no
                  page unless --page names one
  --null          end each printed line (or JSON object) with NUL instead of
                  a line feed; writes and opens no page unless --page names
                  one
  -j N, --jobs N  scan with N threads (default: one per core); the results
                  are the same whatever N
  --build-index   build the collection&apos;s index and exit (no TEXT): one file
                  that keeps each document&apos;s text as the full scan reads it
                  and what narrows a search to the documents that can hold
                  TEXT. Where an index of the collection is in place, only
                  the documents added or changed since (by their size and
                  time) are read, and those removed are dropped. The
                  documents are read on every core (-j N); a progress line
                  shows while standard error is a terminal, and a last line
                  says how many documents the index holds, how many were
                  read, kept and dropped, where it is and its size. Ctrl+C
                  halts the build and leaves the index in place as it was.
                  The index goes to the collection&apos;s own volscout.idx when
                  it ships one and the folder can be written, else to
                  $XDG_CACHE_HOME/volscout/indexes/ (by default
                  ~/.cache/volscout/indexes/)
  --index FILE    with --build-index: build the index at FILE instead; in a
                  search: answer from the index at FILE. Without it a
                  search uses the collection&apos;s index where there is one
                  (see --build-index; VOLSCOUT.CFG may name it with INDEX)
                  and says so on standard error. The index changes only
                  the time a search takes: a document added or changed
                  since it was built is read from the collection, and the
                  results are the same as without it. The quick scan
                  (--quick) always reads every file.
  --no-index      read every file, even where an index exists
  -h, --help      print this help and exit
  --version       print the version and exit

Output: one line per document found, in the order of the page: its title, a
tab, its path (relative to -C DIR when DIR is relative). The outcome (&quot;...: found 3&quot; or &quot;...: not found&quot;) goes to
standard error, and so does a progress line while standard error is a
terminal. Ctrl+C halts the search: the page then lists what was found so far
(a second Ctrl+C ends the program at once).

Exit status: 0 when documents were found, 1 when none was, 2 on an error
(its message on standard error; no page is written) or a usage error, 130
after Ctrl+C. With --check-config: 0 when VOLSCOUT.CFG has no problems (or
there is none), 1 when it has, 2 on an error. With --build-index: 0 when the
index is built, 2 when it cannot be (the index in place is left as it was),
130 after Ctrl+C.
</source>
        <translation>Utilisation&#xa0;: volscout-find [options] TEXT
       volscout-find --build-index [-C DIR] [--index FILE] [-j N]

Recherche TEXT dans une collection de documents HTML, écrit une page de résultats qui liste les documents correspondants, les plus
pertinents d&apos;abord, chaque titre étant un lien vers son document, puis ouvre
cette page dans le navigateur. Les espaces au début et à la fin de TEXT sont retirées&#xa0;; un TEXT fait
seulement d&apos;espaces est refusé.

Un document correspond quand TEXT y figure tel qu&apos;un lecteur le voit&#xa0;: chaque
document est lu dans son propre encodage (UTF-8, UTF-16, Windows-1252 et les
autres encodages que connaissent les navigateurs), seul compte le texte que montre
un navigateur (les balises sont ignorées, la limite d&apos;un bloc tel qu&apos;un paragraphe,
un élément de liste, une cellule de tableau ou un saut de ligne compte pour une espace,
et scripts, feuilles de style, modèles et commentaires sont laissés de côté),
les références de caractères sont interprétées («&#xa0;café&#xa0;» trouve «&#xa0;caf&amp;eacute;&#xa0;»
et «&#xa0;caf&amp;#233;&#xa0;»&#xa0;; «&#xa0;&amp;nbsp;&#xa0;» est une espace), toute suite d&apos;espaces blancs compte pour une seule espace,
et majuscules et minuscules sont équivalentes (selon le repli de casse
Unicode), sauf si --match-case est indiqué. Les accents sont ignorés, sauf si
--match-accents est indiqué&#xa0;: «&#xa0;cafe&#xa0;», «&#xa0;CAFE&#xa0;» et «&#xa0;café&#xa0;» trouvent chacun
«&#xa0;café&#xa0;», «&#xa0;cafe&#xa0;» et «&#xa0;CAFÉ&#xa0;», y compris écrits avec un accent combinant,
dans tout encodage ou sous forme de référence&#xa0;; les ligatures et les formes de
compatibilité sont repliées aussi («&#xa0;æ&#xa0;» vaut «&#xa0;ae&#xa0;», «&#xa0;ß&#xa0;» vaut «&#xa0;ss&#xa0;»). Les
lettres qui forment un alphabet à part gardent leurs signes («&#xa0;й&#xa0;» cyrillique,
«&#xa0;ı&#xa0;» turc, les signes du devanagari et des kanas japonais). La recherche
rapide ignore aussi les accents, mais n&apos;interprète aucune référence.

Options&#xa0;:
  -C DIR          rechercher dans la collection située dans DIR au lieu du
                  répertoire courant, avec la configuration du VOLSCOUT.CFG
                  de DIR
  --match-case    distinguer les majuscules des minuscules
  --match-accents distinguer les lettres accentuées («&#xa0;é&#xa0;» de «&#xa0;e&#xa0;»)&#xa0;; un
                  «&#xa0;é&#xa0;» précomposé et un «&#xa0;é&#xa0;» décomposé se correspondent toujours
  --quick         recherche rapide&#xa0;: comparer TEXT au texte de chaque fichier
                  tel quel, balises et sauts de ligne compris (plus rapide,
                  mais trouve moins)
  --whole-words   une correspondance ne peut pas faire partie d&apos;un mot plus
                  long
  --all-words     trouver les documents contenant tous les mots de TEXT,
                  n&apos;importe où et dans n&apos;importe quel ordre
  --scope N       cocher l&apos;élément N du menu Portée (0 correspond à Tout)&#xa0;;
                  répéter l&apos;option pour en cocher plusieurs. Sans elle, seul
                  Tout est coché&#xa0;; «&#xa0;--scope none&#xa0;» laisse tous les
                  éléments décochés, si bien que rien n&apos;est parcouru. Le menu
                  n&apos;existe que si VOLSCOUT.CFG définit des portées&#xa0;; sans
                  portée, toute la collection est parcourue.
  --list-scopes   afficher le menu Portée (numéro, coche, libellé, dossier,
                  recherche ou non dans les sous-dossiers) et quitter
  --check-config  afficher les problèmes du VOLSCOUT.CFG de la collection, une
                  ligne «&#xa0;FICHIER:LIGNE: message&#xa0;» chacun, et quitter&#xa0;: 0 s&apos;il
                  n&apos;y en a aucun, 1 s&apos;il y en a. Une recherche les écrit sur
                  la sortie d&apos;erreur standard avant de commencer, et se fait
                  sans eux.
  --sort ORDER    lister les documents par «&#xa0;relevance&#xa0;» (pertinence, par
                  défaut&#xa0;: les titres qui sont TEXT ou commencent par lui
                  d&apos;abord, puis les documents dans la langue du lecteur, puis
                  selon le nombre de correspondances, les mots rares de
                  --all-words comptant davantage), par «&#xa0;title&#xa0;» (titre) ou
                  par «&#xa0;path&#xa0;» (chemin)&#xa0;; la page permet de passer de
                  l&apos;un à l&apos;autre sur place. La page classique reste toujours
                  dans l&apos;ordre des titres.
  --page FILE     écrire la page de résultats dans FILE au lieu de
                  $XDG_DATA_HOME/volscout/$Search.html (par défaut
                  ~/.local/share/volscout/$Search.html)
  --classic-page  écrire la page de résultats à l&apos;ancienne, octet pour octet
                  (titres tels qu&apos;ils figurent dans les documents, aucun jeu
                  de caractères déclaré)&#xa0;; VOLSCOUT.CFG la choisit avec
                  PAGE=CLASSIC
  --no-open       ne pas ouvrir la page (ni la page de cadres configurée)
  --json          afficher un objet JSON par document au lieu d&apos;une ligne&#xa0;:
                  title, path, relative_path, matches, match_offset, snippet
                  (la correspondance étant repérée par «&#xa0;match_start&#xa0;» et
                  «&#xa0;match_length&#xa0;», en caractères), place (à partir de 1,
                  dans l&apos;ordre affiché) et score (pertinence, plus est
                  mieux)&#xa0;; aucune page n&apos;est écrite ni ouverte, sauf si
                  --page en désigne une
  --null          terminer chaque ligne affichée (ou objet JSON) par NUL au
                  lieu d&apos;un saut de ligne&#xa0;; aucune page n&apos;est écrite ni
                  ouverte, sauf si --page en désigne une
  -j N, --jobs N  analyser avec N threads (par défaut&#xa0;: un par cœur)&#xa0;; les
                  résultats sont les mêmes quel que soit N
  --build-index   construire l&apos;index de la collection et quitter (sans TEXT)&#xa0;:
                  un fichier qui garde le texte de chaque document tel que
                  l&apos;analyse complète le lit et ce qui restreint une recherche
                  aux documents qui peuvent contenir TEXT. Si un index de la
                  collection est en place, seuls les documents ajoutés ou
                  modifiés depuis (d&apos;après leur taille et leur date) sont lus,
                  et ceux qui ont été supprimés en sont retirés. Les documents
                  sont lus sur tous les cœurs (-j N)&#xa0;; une ligne de
                  progression s&apos;affiche tant que la sortie d&apos;erreur standard
                  est un terminal, et une dernière ligne indique combien de
                  documents l&apos;index contient, combien ont été lus, conservés
                  et retirés, où il se trouve et sa taille. Ctrl+C interrompt
                  la construction et laisse l&apos;index en place tel quel.
                  L&apos;index va dans le volscout.idx de la collection quand elle
                  en fournit un et que le dossier est accessible en écriture,
                  sinon dans $XDG_CACHE_HOME/volscout/indexes/ (par défaut
                  ~/.cache/volscout/indexes/)
  --index FILE    avec --build-index&#xa0;: construire l&apos;index dans FILE&#xa0;;
                  dans une recherche&#xa0;: répondre à partir de l&apos;index FILE.
                  Sans cette option, une recherche utilise l&apos;index de la
                  collection s&apos;il en existe un (voir --build-index&#xa0;;
                  VOLSCOUT.CFG peut le nommer avec INDEX) et le signale sur
                  la sortie d&apos;erreur. L&apos;index ne change que le temps d&apos;une
                  recherche&#xa0;: un document ajouté ou modifié depuis sa
                  construction est lu dans la collection, et les résultats
                  sont les mêmes que sans lui. La recherche rapide (--quick)
                  lit toujours chaque fichier.
  --no-index      lire chaque fichier, même là où un index existe
  -h, --help      afficher cette aide et quitter
  --version       afficher la version et quitter

Sortie&#xa0;: une ligne par document trouvé, dans l&apos;ordre de la page&#xa0;: son titre,
une tabulation, son chemin (relatif à -C DIR quand DIR est relatif). Le bilan
(«&#xa0;...&#xa0;: 3 résultat(s)&#xa0;» ou «&#xa0;...&#xa0;: aucun résultat&#xa0;») est écrit sur la
sortie d&apos;erreur standard, de même qu&apos;une ligne de progression tant que la
sortie d&apos;erreur standard est un terminal. Ctrl+C interrompt la recherche&#xa0;: la
page liste alors ce qui a été trouvé jusque-là (un second Ctrl+C termine
immédiatement le programme).

Code de sortie&#xa0;: 0 si des documents ont été trouvés, 1 si aucun ne l&apos;a été,
2 en cas d&apos;erreur (son message est écrit sur la sortie d&apos;erreur standard&#xa0;;
aucune page n&apos;est écrite) ou d&apos;erreur d&apos;utilisation, 130 après Ctrl+C.
Avec --check-config&#xa0;: 0 si VOLSCOUT.CFG n&apos;a aucun problème (ou s&apos;il n&apos;existe
pas), 1 s&apos;il en a, 2 en cas d&apos;erreur. Avec --build-index&#xa0;: 0 quand l&apos;index est construit, 2 quand il ne peut pas l&apos;être (l&apos;index en place reste tel quel), 130 après Ctrl+C.
</translation>
    </message>
    <message>
        <source>--index and --no-index exclude each other</source>
        <translation>--index et --no-index s&apos;excluent l&apos;un l&apos;autre</translation>
    </message>
</context>
</TS>
